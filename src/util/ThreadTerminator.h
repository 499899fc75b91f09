#pragma once
// Ending a thread without making the caller wait for it.
//
// Threading contract: TerminateThreadInBackground may be called from any thread. The
// TThreadTerminator it starts owns the thread being ended, waits for it and deletes it on its own
// thread, and then deletes itself.

#include <cstdint>
#include <future>
#include <memory>

#include "util/DKThread.h"

namespace linkdesk {

// WaitMs value that waits without limit.
inline constexpr uint32_t kWaitInfinite = 0xFFFFFFFF;

class TThreadTerminator : public TDKThread {
 public:
  // Created suspended; Start it after SetFreeOnTerminate(true).
  explicit TThreadTerminator(std::unique_ptr<TDKThread> AThread);
  ~TThreadTerminator() override;

  // Becomes ready when the terminator has deleted the thread and is about to end.
  std::future<void> Done() { return FDone.get_future(); }

 protected:
  void Execute() override;

 private:
  std::unique_ptr<TDKThread> FThread;
  std::promise<void> FDone;
};

// Asks AThread to terminate and leaves the waiting and deleting to a TThreadTerminator. With
// WaitMs above 0 the caller waits up to WaitMs milliseconds (kWaitInfinite: without limit) for
// that to finish; otherwise it returns at once. Does nothing for a null thread. Raises EThread
// when the terminator cannot start; AThread has then ended and been deleted on the caller's
// thread.
void TerminateThreadInBackground(std::unique_ptr<TDKThread> AThread, uint32_t WaitMs);

}  // namespace linkdesk
