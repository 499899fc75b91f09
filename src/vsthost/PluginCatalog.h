#pragma once
// What each plug-in file is, found out safely: a file is probed in a helper process before it is
// used, and the result is cached per file (ProbeCache.h). Only the files asked for are probed.
//
// Thread-safe; Describe blocks while it probes. Several threads may ask at once: different files
// are probed in parallel, and a file asked for by two threads is probed once. A file that changed
// since its probe is probed again before it is described.
//
// A helper that has answered takes the next file asked for while other probes run (a scan asks
// for several files at a time, and plug-ins of one collection share libraries that then load
// once); once no probe runs, the waiting helpers are ended.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "vsthost/ProbeCache.h"
#include "vsthost/ProbeRunner.h"

namespace linkdesk::vsthost {

class TPluginCatalog {
 public:
  explicit TPluginCatalog(TProbeSettings settings) : settings_(std::move(settings)) {}

  // What the file of stamp is, probing it first when the cache has no result for exactly that
  // stamp. Nothing when stillWanted answered false while the probe ran (the probe is stopped and
  // nothing about the file is kept). Throws TVstHelperFailure when the probe helper cannot run
  // (nothing is cached then), std::runtime_error when the file at the stamp's path changed
  // meanwhile (its result would not be the stamp's).
  std::optional<TProbeResult> Describe(const TFileStamp& stamp,
                                       const std::function<bool()>& stillWanted);

 private:
  TProbeCache& Cache();

  const TProbeSettings settings_;
  std::mutex mutex_;
  std::condition_variable probeEnded_;
  std::unique_ptr<TProbeCache> cache_;  // of the cache file named by the environment
  std::set<std::string> probing_;       // paths whose probe runs now
  std::vector<std::unique_ptr<TProbeHelper>> waiting_;  // helpers ready for a further file
};

}  // namespace linkdesk::vsthost
