#pragma once
// Plays a take back on the sound server's default output, on a thread of its own.
//
// Threading: construct, Playing and destroy on one thread; the destructor stops the sound at the
// next 50 ms piece and waits for the thread. Raises ERecorderError when the server refuses the
// playback.

#include <pulse/simple.h>

#include <atomic>
#include <thread>

#include "recorder/FlacTakeReader.h"

namespace linkdesk {

class TPulsePlayback {
 public:
  explicit TPulsePlayback(TDecodedTake take);
  ~TPulsePlayback();
  TPulsePlayback(const TPulsePlayback&) = delete;
  TPulsePlayback& operator=(const TPulsePlayback&) = delete;

  // False once the whole take was handed to the server (or the server went away).
  bool Playing() const { return playing_.load(); }
  // About the frame being heard now: what was handed to the server less what it still holds.
  // Any thread.
  uint64_t PlayedFrames() const { return played_.load(); }

 private:
  void Run();

  TDecodedTake take_;
  pa_simple* connection_ = nullptr;
  std::atomic<bool> playing_{true};
  std::atomic<bool> stopping_{false};
  std::atomic<uint64_t> played_{0};
  std::thread thread_;
};

}  // namespace linkdesk
