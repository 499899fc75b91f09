#pragma once
// One stream: its format, the samples queued on it (push streams) and the sample procedures and
// effects attached to it, kept in the order they run: higher priority first, equal priorities in
// attach order.
//
// Threading: Attach and Detach from the controlling thread; Put from a producer thread and Pull
// from a consumer thread, both at the same time as each other and as Attach and Detach. Pull
// holds the chain's lock while the chain runs; Attach and Detach prepare the new chain outside
// it and hold it only to swap, and free what they removed after releasing it.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/SampleProcessor.h"
#include "audio/SampleQueue.h"

namespace linkdesk {

class TChannel {
 public:
  enum class TKind { Dummy, Push };

  TChannel(uint32_t freq, uint32_t chans, uint32_t flags, TKind kind);

  uint32_t Freq() const { return freq_; }
  uint32_t Chans() const { return chans_; }
  uint32_t Flags() const { return flags_; }
  bool IsPush() const { return kind_ == TKind::Push; }

  // Queues length bytes of samples; the bytes queued afterwards. Push streams only.
  size_t Put(const void* buffer, size_t length);
  // Moves up to length bytes of whole frames into buffer and runs the chain on them; the bytes
  // delivered. A dummy stream delivers none.
  size_t Pull(float* buffer, size_t length);

  void Attach(uint32_t handle, int32_t priority, std::shared_ptr<TSampleProcessor> processor);
  // False when handle is not attached here.
  bool Detach(uint32_t handle);
  // Every attached handle, in running order.
  std::vector<uint32_t> AttachedHandles() const;

 private:
  struct TAttached {
    uint32_t Handle;
    int32_t Priority;
    std::shared_ptr<TSampleProcessor> Processor;
  };

  void ReplaceChain(std::vector<TAttached>& chain);

  const uint32_t freq_;
  const uint32_t chans_;
  const uint32_t flags_;
  const TKind kind_;
  TSampleQueue queue_;
  mutable std::mutex editMutex_;  // one change of the chain at a time
  std::mutex chainMutex_;         // the chain against the pulling thread
  std::vector<TAttached> chain_;
};

}  // namespace linkdesk
