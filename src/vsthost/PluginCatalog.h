#pragma once
// What each plug-in file is, found out safely: a file is probed in a helper process before this
// process loads it, and the result is cached per file (ProbeCache.h).
//
// When a file has no fresh result, the other plug-in files ("*.so") of its folder and the
// folder's subfolders without one are probed together with it, several at a time, largest first:
// a scan asks for the files of a folder tree one by one, and this way the whole tree is probed in
// parallel on the first question.
//
// A result that is not cached (not Lasting) of a file probed along with another is kept until
// that file is asked for once, so the batch does not probe it twice.
//
// Thread-safe; Describe blocks while it probes.
// A file that changed since its probe is probed again before it is described.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "vsthost/ProbeCache.h"
#include "vsthost/ProbeRunner.h"

namespace linkdesk::vsthost {

class TPluginCatalog {
 public:
  explicit TPluginCatalog(TProbeSettings settings) : settings_(std::move(settings)) {}

  // What the file of stamp is, probing it first when the cache has no result for exactly that
  // stamp. Throws TVstHelperFailure when the probe helper cannot run (nothing is cached then),
  // std::runtime_error when the file at the stamp's path changed meanwhile (its result would not
  // be the stamp's).
  TProbeResult Describe(const TFileStamp& stamp);

 private:
  TProbeCache& Cache();

  TProbeSettings settings_;
  std::mutex mutex_;
  std::unique_ptr<TProbeCache> cache_;  // of the cache file named by the environment
  std::map<std::string, std::pair<TFileStamp, TProbeResult>> unclaimed_;  // by path
};

}  // namespace linkdesk::vsthost
