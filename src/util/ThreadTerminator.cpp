/*
 * Ends a thread on a separate self-deleting TThreadTerminator thread. The caller may wait on the
 * terminator's promise for a bounded time or not at all.
 */
#include "util/ThreadTerminator.h"

#include <chrono>

namespace linkdesk {

TThreadTerminator::TThreadTerminator(std::unique_ptr<TDKThread> AThread)
    : TDKThread(true), FThread(std::move(AThread)) {}

// The destructor runs on the terminator's own thread after Execute has deleted FThread, so Done
// becomes ready only once that thread is gone.
TThreadTerminator::~TThreadTerminator() { FDone.set_value(); }

void TThreadTerminator::Execute() {
  NameThread("ThreadBackgroundTerminate");
  FThread->Terminate();
  FThread->WaitFor();
  FThread.reset();
}

void TerminateThreadInBackground(std::unique_ptr<TDKThread> AThread, uint32_t WaitMs) {
  if (!AThread) return;
  // Setting the flag before the hand-off lets the thread begin stopping at once, even while the
  // terminator is still starting.
  AThread->Terminate();
  auto terminator = std::make_unique<TThreadTerminator>(std::move(AThread));
  // The future is taken before Start, because from Start on the terminator may already have
  // deleted itself.
  std::future<void> done = terminator->Done();
  terminator->SetFreeOnTerminate(true);
  terminator->Start();   // raises while the terminator is still owned here
  terminator.release();  // from now on it deletes itself
  if (WaitMs == kWaitInfinite) {
    done.wait();
  } else if (WaitMs > 0) {
    done.wait_for(std::chrono::milliseconds(WaitMs));
  }
}

}  // namespace linkdesk
