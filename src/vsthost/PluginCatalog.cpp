#include "vsthost/PluginCatalog.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace linkdesk::vsthost {
namespace {

bool IsPluginFileName(const std::filesystem::path& name) { return name.extension() == ".so"; }

}  // namespace

TProbeCache& TPluginCatalog::Cache() {
  // The cache folder follows the environment, which may change between scans.
  const std::string file = ProbeCacheFile();
  if (!cache_ || cache_->File() != file) cache_ = std::make_unique<TProbeCache>(file);
  return *cache_;
}

TProbeResult TPluginCatalog::Describe(const TFileStamp& opened) {
  namespace fs = std::filesystem;
  std::lock_guard<std::mutex> lock(mutex_);
  TProbeCache& cache = Cache();
  if (const TProbeResult* known = cache.Find(opened)) return *known;
  if (auto held = unclaimed_.find(opened.Path); held != unclaimed_.end()) {
    const std::pair<TFileStamp, TProbeResult> found = std::move(held->second);
    unclaimed_.erase(held);
    if (found.first == opened) return found.second;
  }
  const std::optional<TFileStamp> stamp = StampOf(opened.Path);
  if (stamp != opened) throw std::runtime_error("the plug-in file changed while it was opened");

  std::vector<TFileStamp> stamps{*stamp};
  std::error_code error;
  fs::recursive_directory_iterator entries(fs::path(stamp->Path).parent_path(),
                                           fs::directory_options::skip_permission_denied, error);
  for (; !error && entries != fs::recursive_directory_iterator(); entries.increment(error)) {
    if (!IsPluginFileName(entries->path().filename()) || !entries->is_regular_file(error)) continue;
    std::optional<TFileStamp> other = StampOf(entries->path().string());
    if (!other || other->Path == stamp->Path || cache.Find(*other) != nullptr) continue;
    if (auto held = unclaimed_.find(other->Path);
        held != unclaimed_.end() && held->second.first == *other)
      continue;
    stamps.push_back(std::move(*other));
  }
  // The longest probes (the largest files, as a rule) start first, so no helper is left with a
  // long one at the end while the others idle.
  std::sort(stamps.begin(), stamps.end(),
            [](const TFileStamp& a, const TFileStamp& b) { return a.Size > b.Size; });

  std::vector<std::string> files;
  for (const TFileStamp& s : stamps) files.push_back(s.Path);
  const std::vector<TProbeResult> results = ProbeFiles(settings_, files);
  for (size_t i = 0; i < stamps.size(); ++i) {
    if (results[i].Lasting) {
      cache.Store(stamps[i], results[i]);
    } else if (stamps[i].Path != opened.Path) {
      unclaimed_[stamps[i].Path] = {stamps[i], results[i]};
    }
  }
  cache.AddProbes(stamps.size());
  // A cache that cannot be written costs only probing again next time.
  cache.Save();
  if (StampOf(opened.Path) != opened)
    throw std::runtime_error("the plug-in file changed while it was probed");
  for (size_t i = 0; i < stamps.size(); ++i) {
    if (stamps[i].Path == opened.Path) return results[i];
  }
  return TProbeResult();
}

}  // namespace linkdesk::vsthost
