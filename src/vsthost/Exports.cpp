// The eight entry points of the VST library, with C linkage: the program binds them by name.
// Every call is safe from any thread; processing runs on the channel's own thread.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <type_traits>

#include "audio/VstLibraryApi.h"
#include "vsthost/ChannelCalls.h"
#include "vsthost/InstanceTable.h"
#include "vsthost/PathText.h"
#include "vsthost/PluginCatalog.h"

#define VSTHOST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using namespace linkdesk;
using namespace linkdesk::vsthost;

// Rate and channels of an instance that has no channel (parameters and editor only).
constexpr uint32_t kDefaultRate = 44100;
constexpr uint32_t kDefaultChans = 2;

// The helpers live beside this library.
std::string HelperPath(const char* name) {
  Dl_info where{};
  dladdr(reinterpret_cast<void*>(&HelperPath), &where);
  const std::filesystem::path library = where.dli_fname != nullptr ? where.dli_fname : "";
  return (library.parent_path() / name).string();
}

TPluginCatalog& Catalog() {
  static TPluginCatalog catalog(
      TProbeSettings{HelperPath("vst-probe"), std::chrono::milliseconds(30000)});
  return catalog;
}

TInstanceTable& Instances() {
  // Never destroyed: when the process exits, the plug-ins' own static objects are gone before
  // ours, so an instance still open then must not be closed.
  static TInstanceTable& table = *new TInstanceTable;
  return table;
}

// A plug-in file opened for reading: what is probed and what its host loads is this very file,
// whatever happens to its path meanwhile.
class TOpenPluginFile {
 public:
  explicit TOpenPluginFile(const std::string& path)
      : descriptor_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~TOpenPluginFile() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  TOpenPluginFile(const TOpenPluginFile&) = delete;
  TOpenPluginFile& operator=(const TOpenPluginFile&) = delete;

  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace

VSTHOST_EXPORT uint32_t BASS_VST_ChannelSetDSP(uint32_t channel, const void* path, uint32_t flags,
                                               int32_t priority) {
  if (path == nullptr) return 0;
  const std::string file = (flags & kVstUnicodePath) != 0
                               ? Utf16ToUtf8(static_cast<const char16_t*>(path))
                               : std::string(static_cast<const char*>(path));
  const TChannelCalls& calls = ChannelCalls();
  TChannelInfo channelInfo{kDefaultRate, kDefaultChans, 0};
  if (channel != 0 && (!calls.Bound() || !calls.GetInfo(channel, &channelInfo))) return 0;

  const TOpenPluginFile opened(file);
  const std::optional<TFileStamp> stamp =
      opened.Descriptor() >= 0 ? StampOfOpenFile(opened.Descriptor(), file) : std::nullopt;
  if (!stamp) return 0;  // a missing file is no plug-in
  // A scan is stopped by freeing its stream: a probe asked for on it ends with it.
  const auto channelAlive = [&calls, channel] {
    TChannelInfo alive{};
    return channel == 0 || calls.GetInfo(channel, &alive);
  };
  const std::optional<TProbeResult> probe = Catalog().Describe(*stamp, channelAlive);
  if (!probe || probe->Outcome == TProbeOutcome::poNotPlugin) return 0;
  if (probe->Outcome == TProbeOutcome::poFault) throw std::runtime_error(probe->FaultText);

  // Only a push stream carries sound (it takes an empty push). The scan's dummy stream does not:
  // its instance only names the plug-in, and no host is started for it.
  const bool sound = channel != 0 && calls.PutData(channel, nullptr, 0) >= 0;
  if (channel != 0 && !sound) {
    return Instances().Add(std::make_shared<TVstInstance>(probe->Description, channel,
                                                          channelInfo.freq, channelInfo.chans));
  }
  auto instance = std::make_shared<TVstInstance>(
      probe->Description, channel, channelInfo.freq, channelInfo.chans,
      std::make_unique<THostProcess>(HelperPath("vst-host"), opened.Descriptor(), channelInfo.freq,
                                     channelInfo.chans));
  if (sound) {
    const uint32_t dsp = calls.SetDSP(channel, &TVstInstance::Process, instance.get(), priority);
    if (dsp == 0) return 0;
    instance->SetDsp(dsp);
  }
  return Instances().Add(std::move(instance));
}

VSTHOST_EXPORT bool BASS_VST_ChannelRemoveDSP(uint32_t channel, uint32_t vst) {
  std::shared_ptr<TVstInstance> instance = Instances().Find(vst);
  if (!instance || instance->Channel() != channel) return false;
  if (instance->Dsp() != 0) ChannelCalls().RemoveDSP(channel, instance->Dsp());
  Instances().Take(vst);
  return true;
}

VSTHOST_EXPORT bool BASS_VST_EmbedEditor(uint32_t vst, uintptr_t window) {
  std::shared_ptr<TVstInstance> instance = Instances().Find(vst);
  if (!instance) return false;
  return instance->EmbedEditor(window);
}

VSTHOST_EXPORT bool BASS_VST_GetInfo(uint32_t vst, TBassVstInfo* info) {
  std::shared_ptr<TVstInstance> instance = Instances().Find(vst);
  if (!instance || info == nullptr) return false;
  *info = instance->Info();
  return true;
}

VSTHOST_EXPORT float BASS_VST_GetParam(uint32_t vst, int32_t index) {
  std::shared_ptr<TVstInstance> instance = Instances().Find(vst);
  if (!instance) return 0.0f;
  return instance->GetParam(index);
}

VSTHOST_EXPORT bool BASS_VST_SetParam(uint32_t vst, int32_t index, float value) {
  std::shared_ptr<TVstInstance> instance = Instances().Find(vst);
  if (!instance) return false;
  return instance->SetParam(index, value);
}

VSTHOST_EXPORT int32_t BASS_VST_GetParamCount(uint32_t vst) {
  std::shared_ptr<TVstInstance> instance = Instances().Find(vst);
  return instance ? instance->ParamCount() : 0;
}

VSTHOST_EXPORT bool BASS_VST_GetParamInfo(uint32_t vst, int32_t index, TBassVstParamInfo* info) {
  std::shared_ptr<TVstInstance> instance = Instances().Find(vst);
  if (!instance || info == nullptr) return false;
  return instance->GetParamInfo(index, *info);
}

// The exports have exactly the types the program binds them with.
static_assert(std::is_same_v<decltype(BASS_VST_ChannelSetDSP), BassVstChannelSetDSPFn>);
static_assert(std::is_same_v<decltype(BASS_VST_ChannelRemoveDSP), BassVstChannelRemoveDSPFn>);
static_assert(std::is_same_v<decltype(BASS_VST_EmbedEditor), BassVstEmbedEditorFn>);
static_assert(std::is_same_v<decltype(BASS_VST_GetInfo), BassVstGetInfoFn>);
static_assert(std::is_same_v<decltype(BASS_VST_GetParam), BassVstGetParamFn>);
static_assert(std::is_same_v<decltype(BASS_VST_SetParam), BassVstSetParamFn>);
static_assert(std::is_same_v<decltype(BASS_VST_GetParamCount), BassVstGetParamCountFn>);
static_assert(std::is_same_v<decltype(BASS_VST_GetParamInfo), BassVstGetParamInfoFn>);
