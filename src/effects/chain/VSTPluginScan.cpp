#include "effects/chain/VSTPluginScan.h"

#include <algorithm>
#include <exception>

#include "audio/AudioChannels.h"
#include "effects/plugins/PluginFiles.h"
#include "effects/plugins/VstPathArgument.h"
#include "util/MessageBox.h"
#include "util/text/NameCompare.h"
#include "util/text/SystemCodePageText.h"
#include "util/text/Utf8.h"

namespace linkdesk {
namespace {

// The priority of the scan's instances; they live only until their names are read.
constexpr int32_t kProbePriority = 1;

}  // namespace

TVSTPluginScan::TVSTPluginScan(const TBassVstApi& vst, std::string folder, unsigned parallel)
    : vst_(vst),
      folder_(std::move(folder)),
      parallel_(std::max(parallel, 1u)),
      stream_(BASS_StreamCreate(44100, 2, kStreamDecode, kStreamProcDummy, nullptr)),
      thread_(&TVSTPluginScan::Run, this) {}

TVSTPluginScan::~TVSTPluginScan() {
  Cancel();
  Wait();
  if (!streamFreed_) BASS_StreamFree(stream_);
}

TVSTPluginScan::TProgress TVSTPluginScan::Progress() const {
  return TProgress{done_, total_};
}

void TVSTPluginScan::Cancel() {
  if (finished_) return;  // every file has its answer: nothing is missing
  cancelled_ = true;
  stopped_ = true;
  // The library watches the stream of a probe it runs: freed, the probe stops at once.
  if (!streamFreed_) BASS_StreamFree(stream_);
  streamFreed_ = true;
  Wait();
}

void TVSTPluginScan::Wait() {
  if (thread_.joinable()) thread_.join();
}

TPluginList TVSTPluginScan::TakeList() {
  Wait();
  TPluginList list = std::move(found_);
  // Offered in the order of the names shown, not of the folder's entries.
  std::stable_sort(list.begin(), list.end(), [](const TPluginItem& a, const TPluginItem& b) {
    return CaseFolded(a.DisplayName) < CaseFolded(b.DisplayName);
  });
  return list;
}

void TVSTPluginScan::Run() {
  if (!folder_.empty()) FindPluginFilesBelow(folder_, kVSTPluginMask, files_);
  total_ = files_.size();
  std::vector<std::thread> helpers;
  for (unsigned i = 1; i < parallel_ && i < files_.size(); ++i)
    helpers.emplace_back(&TVSTPluginScan::AskFiles, this);
  AskFiles();
  for (std::thread& helper : helpers) helper.join();
  finished_ = true;
}

void TVSTPluginScan::AskFiles() {
  for (size_t i = next_++; i < files_.size() && !stopped_; i = next_++) {
    if (!AskFile(files_[i])) stopped_ = true;
  }
}

bool TVSTPluginScan::AskFile(const std::string& file) {
  if (stopped_) return false;
  const TVstPathArgument path(folder_ + file);
  // Names are shown as text; one that is not UTF-8 shows U+FFFD for its odd bytes.
  const std::string shown = ToValidUtf8(file);
  uint32_t handle = 0;
  try {
    handle = vst_.ChannelSetDSP(stream_, path.Path(), path.Flags(), kProbePriority);
  } catch (const TVstHelperFailure& failure) {
    // Every further file would fail the same way: said once.
    if (!stopped_.exchange(true))
      MyMessageBox(std::string("The VST plug-ins cannot be scanned: ") + failure.what(), "Error",
                   MB_ICONERROR);
    return false;
  } catch (const std::exception& fault) {
    std::string text = "Error loading VST plugin (" + shown + "): " + fault.what();
    text += " h=" + std::to_string(handle);
    MyMessageBox(text, "Error", MB_ICONERROR);
  }
  if (cancelled_) return false;  // the library gave up the file when its stream was freed
  ++done_;
  if (handle == 0) return true;
  TBassVstInfo info;
  vst_.GetInfo(handle, &info);
  vst_.ChannelRemoveDSP(stream_, handle);
  const std::string vendor = FromSystemCodePage(info.vendorName, sizeof info.vendorName);
  const std::string effect = FromSystemCodePage(info.effectName, sizeof info.effectName);
  const std::lock_guard<std::mutex> lock(foundMutex_);
  found_.push_back(
      {"(VST) " + vendor + " " + effect + " [" + shown + "]", folder_ + file, ptVST, 0});
  return true;
}

}  // namespace linkdesk
