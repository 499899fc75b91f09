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
  std::unique_ptr<TProbeHelper> helper;
  if (!waiting_.empty()) {
    helper = std::move(waiting_.back());
    waiting_.pop_back();
  }
  lock.unlock();

  std::optional<TProbeResult> result;
  std::exception_ptr failure;
  try {
    if (StampOf(opened.Path) != opened)
      throw std::runtime_error("the plug-in file changed while it was opened");
    if (!helper) helper = std::make_unique<TProbeHelper>(settings_.HelperPath, settings_.HangLimit);
    result = helper->Ask(opened.Path, settings_.HangLimit, stillWanted);
  } catch (...) {
    failure = std::current_exception();
  }

  lock.lock();
  probing_.erase(opened.Path);
  probeEnded_.notify_all();
  if (helper && !helper->Ended()) waiting_.push_back(std::move(helper));
  // Helpers end outside the lock: each may take a moment to exit.
  std::vector<std::unique_ptr<TProbeHelper>> ending;
  if (probing_.empty()) ending.swap(waiting_);
  if (result) {
    TProbeCache& cache = Cache();
    if (result->Lasting) cache.Store(opened, *result);
    cache.AddProbes(1);
    // A cache that cannot be written costs only probing again next time.
    cache.Save();
  }
  lock.unlock();
  ending.clear();
  if (failure) std::rethrow_exception(failure);
  if (!result) return std::nullopt;
  if (StampOf(opened.Path) != opened)
    throw std::runtime_error("the plug-in file changed while it was probed");
  return result;
}

}  // namespace linkdesk::vsthost
