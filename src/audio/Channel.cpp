/*
 * Pull moves whole frames out of the queue and runs the chain on them while holding chainMutex_,
 * so the chain cannot change in the middle of a block. Attach and Detach take turns under
 * editMutex_, edit a copy of the chain and pass it to ReplaceChain, which swaps it in under
 * chainMutex_. The replaced vector ends up in the caller's local copy and is freed after the chain
 * lock is released.
 */
#include "audio/Channel.h"

#include <algorithm>

namespace linkdesk {

TChannel::TChannel(uint32_t freq, uint32_t chans, uint32_t flags, TKind kind)
    : freq_(freq), chans_(chans), flags_(flags), kind_(kind) {}

size_t TChannel::Put(const void* buffer, size_t length) { return queue_.Put(buffer, length); }

size_t TChannel::Pull(float* buffer, size_t length) {
  if (kind_ == TKind::Dummy) return 0;
  const size_t frameBytes = sizeof(float) * chans_;
  // Rounded down to whole frames: stereo frames are 8 bytes, so a length of 20 yields 16.
  const size_t delivered = queue_.Take(buffer, length, frameBytes);
  if (delivered == 0) return 0;
  const auto frames = static_cast<uint32_t>(delivered / frameBytes);
  std::lock_guard lock(chainMutex_);
  for (const TAttached& attached : chain_) attached.Processor->Process(buffer, frames);
  return delivered;
}

void TChannel::Attach(uint32_t handle, int32_t priority,
                      std::shared_ptr<TSampleProcessor> processor) {
  std::lock_guard edit(editMutex_);
  std::vector<TAttached> chain = chain_;
  // Insertion goes before the first lower priority, so after every equal one: 5, 2, 2 plus a new 2
  // gives 5, 2, 2, new.
  const auto after = std::find_if(chain.begin(), chain.end(), [priority](const TAttached& a) {
    return a.Priority < priority;
  });
  chain.insert(after, TAttached{handle, priority, std::move(processor)});
  ReplaceChain(chain);
}

bool TChannel::Detach(uint32_t handle) {
  std::lock_guard edit(editMutex_);
  std::vector<TAttached> chain = chain_;
  const auto found = std::find_if(chain.begin(), chain.end(),
                                  [handle](const TAttached& a) { return a.Handle == handle; });
  if (found == chain.end()) return false;
  chain.erase(found);
  ReplaceChain(chain);
  return true;
}

std::vector<uint32_t> TChannel::AttachedHandles() const {
  std::lock_guard edit(editMutex_);
  std::vector<uint32_t> handles;
  for (const TAttached& attached : chain_) handles.push_back(attached.Handle);
  return handles;
}

// Swaps under the chain lock; the old chain, now in chain, is freed by the caller's scope.
void TChannel::ReplaceChain(std::vector<TAttached>& chain) {
  std::lock_guard lock(chainMutex_);
  chain_.swap(chain);
}

}  // namespace linkdesk
