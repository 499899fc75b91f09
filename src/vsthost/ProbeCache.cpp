/*
 * Reads, looks up and writes the probe cache file, and stamps files by normalised path, size and
 * modification time in nanoseconds. The constructor loads entries keyed by path. Find matches a
 * stamp only when size and time agree, Store replaces a path's entry, and Save rewrites the whole
 * file through a temporary file renamed over it.
 */
#include "vsthost/ProbeCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "vsthost/FieldLine.h"

namespace linkdesk::vsthost {
namespace {

constexpr char kHeader[] = "Linkdesk VST probe cache";
constexpr char kVersion[] = "2";  // 2: the probe runs the steps of a load
constexpr char kProbes[] = "probes";

template <typename T>
bool ReadNumber(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && !text.empty();
}

std::string NormalPath(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().string();
}

TFileStamp StampFrom(const struct stat& info, const std::string& path) {
  TFileStamp stamp;
  // The path is normalised so that "a/./b" and "a/b" share one entry.
  stamp.Path = NormalPath(path);
  stamp.Size = static_cast<uint64_t>(info.st_size);
  // Seconds and nanoseconds fold into one count: 5 s and 250 ns give 5000000250.
  stamp.ModifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return stamp;
}

}  // namespace

std::optional<TFileStamp> StampOf(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return StampFrom(info, path);
}

std::optional<TFileStamp> StampOfOpenFile(int descriptor, const std::string& path) {
  struct stat info {};
  if (fstat(descriptor, &info) != 0) return std::nullopt;
  return StampFrom(info, path);
}

std::string ProbeCacheFile() {
  std::string folder;
  // XDG_CACHE_HOME counts only when it is absolute; otherwise HOME's .cache is used, and /tmp when
  // HOME is unset or empty.
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/') {
    folder = cache;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    folder = std::string(home) + "/.cache";
  } else {
    folder = "/tmp";
  }
  return folder + "/Quillmark/Linkdesk/vst-probes.txt";
}

TProbeCache::TProbeCache(std::string file) : file_(std::move(file)) {
  std::ifstream in(file_);
  std::string line;
  // A missing file, another header or another version leaves the cache empty, so every file is
  // probed again.
  if (!std::getline(in, line) || SplitFields(line) != std::vector<std::string>{kHeader, kVersion})
    return;
  while (std::getline(in, line)) {
    const std::vector<std::string> fields = SplitFields(line);
    if (fields.size() == 2 && fields[0] == kProbes) {
      ReadNumber(fields[1], probeCount_);
      continue;
    }
    TEntry entry;
    // A line with fewer than four fields, or with an unreadable number or result, is skipped
    // rather than ending the read.
    if (fields.size() < 4 || !ReadNumber(fields[1], entry.Size) ||
        !ReadNumber(fields[2], entry.ModifiedNs) || !ReadProbeResult(fields, 3, entry.Result))
      continue;
    // A later line for the same path replaces the earlier one.
    entries_[fields[0]] = std::move(entry);
  }
}

const TProbeResult* TProbeCache::Find(const TFileStamp& stamp) const {
  auto found = entries_.find(stamp.Path);
  if (found == entries_.end() || found->second.Size != stamp.Size ||
      found->second.ModifiedNs != stamp.ModifiedNs)
    return nullptr;
  return &found->second.Result;
}

void TProbeCache::Store(const TFileStamp& stamp, const TProbeResult& result) {
  entries_[stamp.Path] = TEntry{stamp.Size, stamp.ModifiedNs, result};
}

bool TProbeCache::Save() const {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(fs::path(file_).parent_path(), error);
  // The process id in the temporary name keeps two processes that save at once from writing the
  // same temporary file.
  const std::string temporary = file_ + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << JoinFields({kHeader, kVersion}) << '\n'
        << JoinFields({kProbes, std::to_string(probeCount_)}) << '\n';
    for (const auto& [path, entry] : entries_) {
      std::vector<std::string> fields = {path, std::to_string(entry.Size),
                                         std::to_string(entry.ModifiedNs)};
      for (std::string& field : ProbeResultFields(entry.Result)) fields.push_back(std::move(field));
      out << JoinFields(fields) << '\n';
    }
    out.flush();
    // Flushing and then checking the stream catches write errors before the rename, so a partial
    // file never replaces the old one.
    if (!out) {
      fs::remove(temporary, error);
      return false;
    }
  }
  // The rename replaces the old cache in one step, so a reader sees either the whole old file or
  // the whole new one.
  fs::rename(temporary, file_, error);
  if (!error) return true;
  fs::remove(temporary, error);
  return false;
}

}  // namespace linkdesk::vsthost
