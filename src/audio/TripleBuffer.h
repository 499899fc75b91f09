#pragma once
// Hands the newest value from one writer thread to one reader thread without lock, allocation or
// tearing: the writer fills its own slot and swaps it with the shared middle slot; the reader
// swaps its slot with the middle one when the middle holds something newer. Values the writer
// publishes in quick succession may be skipped; the reader always sees a whole one.
//
// Threading: Publish from one thread at a time, Read from one thread at a time (not the same
// object's writer and reader roles mixed on one thread concurrently).

#include <array>
#include <atomic>
#include <cstdint>

namespace linkdesk {

template <class T>
class TTripleBuffer {
 public:
  explicit TTripleBuffer(const T& initial) : slots_{initial, initial, initial} {}

  void Publish(const T& value) {
    slots_[writeIndex_] = value;
    writeIndex_ = middle_.exchange(writeIndex_ | kFresh, std::memory_order_acq_rel) & kIndexMask;
  }

  // The newest published value (the initial one before any); stays valid until the next Read.
  const T& Read() {
    if (middle_.load(std::memory_order_relaxed) & kFresh) {
      readIndex_ = middle_.exchange(readIndex_, std::memory_order_acq_rel) & kIndexMask;
    }
    return slots_[readIndex_];
  }

 private:
  static constexpr uint8_t kIndexMask = 0x3;
  static constexpr uint8_t kFresh = 0x4;

  std::array<T, 3> slots_;
  uint8_t writeIndex_ = 0;
  std::atomic<uint8_t> middle_{1};
  uint8_t readIndex_ = 2;
};

}  // namespace linkdesk
