#include "vsthost/PluginCatalog.h"

#include <chrono>
#include <stdexcept>

namespace linkdesk::vsthost {
namespace {

// How often a thread that waits for another's probe of the same file asks whether it still
// wants the answer.
constexpr std::chrono::milliseconds kWantedCheck{50};

}  // namespace

TProbeCache& TPluginCatalog::Cache() {
  // The cache folder follows the environment, which may change between scans.
  const std::string file = ProbeCacheFile();
  if (!cache_ || cache_->File() != file) cache_ = std::make_unique<TProbeCache>(file);
  return *cache_;
}

std::optional<TProbeResult> TPluginCatalog::Describe(const TFileStamp& opened,
                                                     const std::function<bool()>& stillWanted) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (const TProbeResult* known = Cache().Find(opened)) return *known;
    if (!probing_.contains(opened.Path)) break;
    // Another thread probes this file: its result is ours too, unless it is not kept.
    probeEnded_.wait_for(lock, kWantedCheck);
    if (!stillWanted()) return std::nullopt;
  }
  probing_.insert(opened.Path);
  lock.unlock();

  std::optional<TProbeResult> result;
  std::exception_ptr failure;
  try {
    if (StampOf(opened.Path) != opened)
      throw std::runtime_error("the plug-in file changed while it was opened");
    result = ProbeFile(settings_, opened.Path, stillWanted);
  } catch (...) {
    failure = std::current_exception();
  }

  lock.lock();
  probing_.erase(opened.Path);
  probeEnded_.notify_all();
  if (failure) std::rethrow_exception(failure);
  if (!result) return std::nullopt;
  TProbeCache& cache = Cache();
  if (result->Lasting) cache.Store(opened, *result);
  cache.AddProbes(1);
  // A cache that cannot be written costs only probing again next time.
  cache.Save();
  lock.unlock();
  if (StampOf(opened.Path) != opened)
    throw std::runtime_error("the plug-in file changed while it was probed");
  return result;
}

}  // namespace linkdesk::vsthost
