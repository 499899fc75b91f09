#pragma once
// The sound of one instance crossing between the VST library and its host process: a block of
// interleaved float samples in memory both map (a memfd), processed in place, and two counters
// both sides wait on (futexes work across processes on a shared mapping).
//
// The library hands a block over by writing the samples and Frames and raising Request; the host
// processes it and sets Done to that Request. Only the library writes Request and the samples
// while Done equals Request; only the host writes Done and the samples while they differ. No lock,
// no allocation; every wait has the caller's bound.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace linkdesk::vsthost {

struct TSharedBlockHeader {
  std::atomic<uint32_t> Request{0};
  std::atomic<uint32_t> Done{0};
  uint32_t Frames = 0;  // of the block handed over, at most kSharedBlockFrames
  uint32_t Chans = 0;   // fixed when the memory is created
};

// The most frames one hand-over carries; longer buffers cross in several.
inline constexpr uint32_t kSharedBlockFrames = 4096;

class TSharedBlock {
 public:
  // New memory for chans interleaved channels, in a memfd (close-on-exec). Throws
  // std::runtime_error.
  static TSharedBlock Create(uint32_t chans);
  // The memory another process created, from its descriptor (taken over). Throws
  // std::runtime_error.
  static TSharedBlock Map(int descriptor);

  TSharedBlock(TSharedBlock&& other) noexcept;
  TSharedBlock& operator=(TSharedBlock&&) = delete;
  ~TSharedBlock();

  int Descriptor() const { return descriptor_; }
  TSharedBlockHeader& Header() const { return *static_cast<TSharedBlockHeader*>(memory_); }
  float* Samples() const;

 private:
  TSharedBlock(int descriptor, void* memory, size_t size)
      : descriptor_(descriptor), memory_(memory), size_(size) {}

  int descriptor_ = -1;
  void* memory_ = nullptr;
  size_t size_ = 0;
};

// Sleeps while word holds expected, at most timeout (no limit when it is negative); returns at
// once when it holds another value. Wakes early now and then: callers check again.
void WaitWhileEqual(const std::atomic<uint32_t>& word, uint32_t expected,
                    std::chrono::nanoseconds timeout);
// Wakes every process waiting on word.
void WakeWaiters(std::atomic<uint32_t>& word);

}  // namespace linkdesk::vsthost
