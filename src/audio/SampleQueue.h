#pragma once
// The bytes queued on a push stream, first in, first out, growing as needed.
//
// Threading: one producer (Put) and one consumer (Take) may call at the same time; the lock is
// held only while bytes are copied in or out.

#include <cstddef>
#include <mutex>
#include <vector>

namespace linkdesk {

class TSampleQueue {
 public:
  // Appends length bytes; the bytes queued afterwards.
  size_t Put(const void* buffer, size_t length);
  // Moves the oldest bytes into buffer, at most length of them and a whole number of units;
  // the count moved.
  size_t Take(void* buffer, size_t length, size_t unit);

 private:
  std::mutex mutex_;
  std::vector<std::byte> bytes_;
  size_t head_ = 0;  // bytes before it are already taken
};

}  // namespace linkdesk
