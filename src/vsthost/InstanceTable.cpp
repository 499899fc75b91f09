/*
 * Keeps the live instances in a map under one mutex: Add gives out the next free handle, Find
 * shares an instance, and Take removes it.
 */
#include "vsthost/InstanceTable.h"

namespace linkdesk::vsthost {

uint32_t TInstanceTable::Add(std::shared_ptr<TVstInstance> instance) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Steps past 0 when the counter wraps, and past any handle still in use, so a handle is never 0
  // or doubled.
  do {
    ++lastHandle_;
  } while (lastHandle_ == 0 || instances_.count(lastHandle_) != 0);
  instances_.emplace(lastHandle_, std::move(instance));
  return lastHandle_;
}

std::shared_ptr<TVstInstance> TInstanceTable::Find(uint32_t handle) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = instances_.find(handle);
  return found != instances_.end() ? found->second : nullptr;
}

std::shared_ptr<TVstInstance> TInstanceTable::Take(uint32_t handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = instances_.find(handle);
  if (found == instances_.end()) return nullptr;
  std::shared_ptr<TVstInstance> instance = std::move(found->second);
  instances_.erase(found);
  return instance;
}

}  // namespace linkdesk::vsthost
