#include "audio/SampleQueue.h"

#include <cstring>

namespace linkdesk {

size_t TSampleQueue::Put(const void* buffer, size_t length) {
  std::lock_guard lock(mutex_);
  // Drop the taken bytes once they are the larger part, so the copy is paid for by the takes.
  if (head_ > 0 && head_ >= bytes_.size() - head_) {
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
  const auto* bytes = static_cast<const std::byte*>(buffer);
  bytes_.insert(bytes_.end(), bytes, bytes + length);
  return bytes_.size() - head_;
}

size_t TSampleQueue::Take(void* buffer, size_t length, size_t unit) {
  std::lock_guard lock(mutex_);
  const size_t available = bytes_.size() - head_;
  const size_t count = (length < available ? length : available) / unit * unit;
  // An empty queue's storage may be null, which memcpy must not get even for no bytes.
  if (count == 0) return 0;
  std::memcpy(buffer, bytes_.data() + head_, count);
  head_ += count;
  if (head_ == bytes_.size()) {
    bytes_.clear();
    head_ = 0;
  }
  return count;
}

}  // namespace linkdesk
