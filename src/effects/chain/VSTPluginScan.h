#pragma once
// One scan of the VST folder for the plug-in list, on threads of its own, so that the window that
// waits for it stays responsive (a first scan probes every file in a helper process, and one
// plug-in that hangs holds its probe for up to 30 s).
//
// Every "*.so" below the folder is set on a dummy stream through the VST library and named from
// its information record: "(VST) <vendor> <effect> [<file>]". A file that is no plug-in is skipped;
// a plug-in that faults shows "Error loading VST plugin (<file>): <fault> h=0" and the scan goes
// on; a probe helper that cannot run is one message ("The VST plug-ins cannot be scanned: ...")
// and no further file is asked for. Several files are asked at a time, so that one plug-in that
// hangs holds up only its own file.
//
// Cancel frees the dummy stream, which ends the probes running on it (the library kills their
// helpers and keeps nothing about those files); the files finished before stay in the library's
// cache and in the entries found.
//
// Threads: the creator's thread (the UI thread) calls every member; the scan's own threads call
// the VST library and MyMessageBox, which queues its box to the UI thread. The destructor
// cancels a scan that is still running and waits for its threads.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "effects/chain/PluginLists.h"
#include "effects/plugins/BassVstBinding.h"

namespace linkdesk {

class TVSTPluginScan {
 public:
  struct TProgress {
    size_t Done = 0;
    size_t Total = 0;  // 0 while the folder is still being searched
  };

  // Starts scanning folder (and its subfolders) with the library's entry points vst, asking up
  // to parallel files at a time.
  TVSTPluginScan(const TBassVstApi& vst, std::string folder, unsigned parallel);
  ~TVSTPluginScan();
  TVSTPluginScan(const TVSTPluginScan&) = delete;
  TVSTPluginScan& operator=(const TVSTPluginScan&) = delete;

  TProgress Progress() const;
  // True once every file has its answer, the scan stopped on a helper failure or was cancelled.
  bool Finished() const { return finished_; }
  // Stops a scan that has not finished promptly and waits for its threads.
  void Cancel();
  bool Cancelled() const { return cancelled_; }
  // Waits until the scan is finished.
  void Wait();
  // The entries found, sorted by their names ignoring case. Call once the scan is finished.
  TPluginList TakeList();

 private:
  void Run();
  void AskFiles();
  // False when no further file is to be asked for.
  bool AskFile(const std::string& file);

  const TBassVstApi vst_;  // a copy: the UI thread may bind the library again meanwhile
  const std::string folder_;
  const unsigned parallel_;
  const uint32_t stream_;  // the dummy stream the plug-ins are set on
  std::vector<std::string> files_;  // relative to folder_; written before total_ is set
  std::atomic<size_t> total_{0};
  std::atomic<size_t> next_{0};
  std::atomic<size_t> done_{0};
  std::atomic<bool> stopped_{false};
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> finished_{false};
  std::mutex foundMutex_;
  TPluginList found_;
  bool streamFreed_ = false;
  std::thread thread_;  // last: starts once everything else is ready
};

}  // namespace linkdesk
