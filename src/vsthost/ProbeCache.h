#pragma once
// The probe results of plug-in files, kept per file (path, size, modification time) in the
// user's cache folder, so that an unchanged file is never probed twice.
//
// File format (text, field lines of FieldLine.h):
//   Linkdesk VST probe cache<TAB>1
//   probes<TAB><files probed since the cache was created>
//   <path><TAB><size><TAB><modification time in ns><TAB><probe result fields>   (one per file)
//
// Not thread-safe; the owner serialises.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "vsthost/ProbeResult.h"

namespace linkdesk::vsthost {

struct TFileStamp {
  std::string Path;  // lexically normal
  uint64_t Size = 0;
  int64_t ModifiedNs = 0;

  bool operator==(const TFileStamp&) const = default;
};

// The stamp of an existing file (symbolic links followed), or nothing.
std::optional<TFileStamp> StampOf(const std::string& path);
// The stamp of the file open as descriptor, which was opened as path.
std::optional<TFileStamp> StampOfOpenFile(int descriptor, const std::string& path);

// $XDG_CACHE_HOME/Quillmark/Linkdesk/vst-probes.txt, else ~/.cache/Quillmark/Linkdesk/...
std::string ProbeCacheFile();

class TProbeCache {
 public:
  // Reads file when it exists; a missing or unreadable file, or unreadable lines, count as
  // empty: those files are probed again.
  explicit TProbeCache(std::string file);

  const std::string& File() const { return file_; }
  // The result stored for the file when its size and modification time still match.
  const TProbeResult* Find(const TFileStamp& stamp) const;
  void Store(const TFileStamp& stamp, const TProbeResult& result);
  uint64_t ProbeCount() const { return probeCount_; }
  void AddProbes(uint64_t count) { probeCount_ += count; }

  // Writes the whole cache through a temporary file renamed over it, creating the folder.
  // False when that fails: the results stay in memory and are probed again next time.
  bool Save() const;

 private:
  struct TEntry {
    uint64_t Size = 0;
    int64_t ModifiedNs = 0;
    TProbeResult Result;
  };

  std::string file_;
  uint64_t probeCount_ = 0;
  std::map<std::string, TEntry> entries_;
};

}  // namespace linkdesk::vsthost
