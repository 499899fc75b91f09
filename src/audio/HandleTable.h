#pragma once
// Handles of the audio layer's objects: unsigned 32-bit numbers, 0 naming nothing. Every table
// draws from one number space, so a number names at most one object of any kind, and a number
// is never handed out again while its object is alive (after the counter wraps, live numbers
// are skipped).
//
// Threading: any thread; each table has its own lock, held only for the lookup or the change.

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace linkdesk {

// The next number of the shared space; never 0.
uint32_t DrawHandleNumber();

template <class T>
class THandleTable {
 public:
  uint32_t Add(std::shared_ptr<T> item) {
    std::lock_guard lock(mutex_);
    uint32_t handle = DrawHandleNumber();
    while (items_.contains(handle)) handle = DrawHandleNumber();
    items_.emplace(handle, std::move(item));
    return handle;
  }

  // Null for 0 or an unknown handle.
  std::shared_ptr<T> Find(uint32_t handle) const {
    std::lock_guard lock(mutex_);
    const auto found = items_.find(handle);
    return found == items_.end() ? nullptr : found->second;
  }

  // Removes the handle and hands its object back; null when unknown.
  std::shared_ptr<T> Take(uint32_t handle) {
    std::lock_guard lock(mutex_);
    const auto found = items_.find(handle);
    if (found == items_.end()) return nullptr;
    std::shared_ptr<T> item = std::move(found->second);
    items_.erase(found);
    return item;
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<uint32_t, std::shared_ptr<T>> items_;
};

}  // namespace linkdesk
