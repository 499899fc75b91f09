/*
 * Runs captured blocks through the configured DSP items. Each block is pushed into a decoding push
 * stream, to which the effects manager attached its effects, and the same number of bytes is read
 * back processed. MakeMicChain returns a factory that builds one such chain per rate and channel
 * count. MicChainNotes and MicChainFaultNotes word user notes for active items that cannot run and
 * for items with a plug-in fault.
 */
#include "recorder/MicChain.h"

#include "audio/AudioChannels.h"
#include "effects/chain/DSPManager.h"
#include "effects/chain/ItemRunCheck.h"
#include "effects/chain/VSTFaults.h"
#include "recorder/RecorderError.h"

namespace linkdesk {
namespace {

class TMicChain final : public TSampleProcessor {
 public:
  TMicChain(TDSPItemsC& items, uint32_t sampleRate, uint32_t channels)
      : channels_(channels), manager_("Mic") {
    stream_ = BASS_StreamCreate(sampleRate, channels, kStreamDecode, kStreamProcPush, nullptr);
    // Throws before the manager is wired, so no DSP is started for a failed stream.
    if (stream_ == 0) throw ERecorderError("Cannot start the microphone effects chain.");
    manager_.DSPList = &items;
    manager_.WorkChannel = stream_;
    // DSPList and WorkChannel must be set before this call attaches the items to this stream.
    manager_.StartAllDSPs();
  }

  ~TMicChain() override {
    // Every item is stopped before the stream it is attached to is freed.
    for (size_t i = 0; i < manager_.DSPList->Count(); ++i) manager_.StopDSP(i);
    BASS_StreamFree(stream_);
  }

  TMicChain(const TMicChain&) = delete;
  TMicChain& operator=(const TMicChain&) = delete;

  void Process(float* samples, uint32_t frames) override {
    // E.g. 480 frames × 2 channels × 4 bytes = 3840 bytes. The same count is put and read back, so
    // the block is processed in place.
    const auto bytes = static_cast<uint32_t>(frames * channels_ * sizeof(float));
    BASS_StreamPutData(stream_, samples, bytes);
    BASS_ChannelGetData(stream_, samples, bytes);  // everything put comes back processed
  }

 private:
  uint32_t channels_;
  uint32_t stream_ = 0;
  TDSPManager manager_;
};

}  // namespace

SampleChainFactory MakeMicChain(TDSPItemsC& items) {
  // Captures items by reference; each call builds a fresh chain for the given format.
  return [&items](uint32_t sampleRate, uint32_t channels) -> std::unique_ptr<TSampleProcessor> {
    return std::make_unique<TMicChain>(items, sampleRate, channels);
  };
}

std::vector<std::string> MicChainNotes(const TDSPItemsC& items, const TSystemIni& ini) {
  std::vector<std::string> notes;
  for (size_t i = 0; i < items.Count(); ++i) {
    const TDSPItemC& item = items.Items(i);
    // Only active items are checked; an empty reason means the item runs.
    if (item.State != psActive) continue;
    const std::string reason = WhyItemCannotRun(item, ini);
    if (reason.empty()) continue;
    // Items without a display name are named by their plug-in path.
    const std::string& name = item.DispName.empty() ? item.PluginPath : item.DispName;
    notes.push_back("Skipped \"" + name + "\": " + reason + " The take is recorded without it.");
  }
  return notes;
}

std::vector<std::string> MicChainFaultNotes(const TDSPItemsC& items) {
  std::vector<std::string> notes;
  for (size_t i = 0; i < items.Count(); ++i) {
    const TDSPItemC& item = items.Items(i);
    const std::string fault = VSTItemFault(item);
    if (fault.empty()) continue;
    const std::string& name = item.DispName.empty() ? item.PluginPath : item.DispName;
    notes.push_back("Stopped \"" + name + "\": the plug-in " + fault +
                    ". The take goes on without it.");
  }
  return notes;
}

}  // namespace linkdesk
