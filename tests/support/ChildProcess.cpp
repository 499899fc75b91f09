/*
 * Implements the system-independent part of ChildProcess: a reader thread appends output under
 * mutex_ and wakes waiters through changed_, and the waits read that shared output. Finish joins
 * the reader, so the output is complete before the status is returned.
 */
#include "support/ChildProcess.h"

namespace linkdesk::test {

ChildProcess::~ChildProcess() { Stop(); }

void ChildProcess::Collect(std::function<long(char*, unsigned long)> read,
                           std::function<void()> close) {
  reader_ = std::thread([this, read = std::move(read), close = std::move(close)] {
    char buffer[4096];
    for (;;) {
      // A result of zero or less, meaning end of output or a failed read, marks the stream closed
      // and wakes any waiter.
      const long n = read(buffer, sizeof buffer);
      std::lock_guard lock(mutex_);
      if (n <= 0) {
        closed_ = true;
        changed_.notify_all();
        break;
      }
      output_.append(buffer, static_cast<size_t>(n));
      changed_.notify_all();
    }
    // close runs after the loop, outside the lock, once all output is stored.
    close();
  });
}

std::string ChildProcess::FirstLine(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // Wakes on a newline or on close, or gives up after limit; without a newline the result is
  // empty.
  changed_.wait_for(lock, limit, [&] { return closed_ || output_.find('\n') != std::string::npos; });
  const size_t end = output_.find('\n');
  return end == std::string::npos ? std::string() : output_.substr(0, end);
}

std::string ChildProcess::Output() const {
  std::lock_guard lock(mutex_);
  return output_;
}

int ChildProcess::Finish() {
  // Joining ensures the reader has stored everything; on a second call the thread is no longer
  // joinable and the join is skipped.
  if (reader_.joinable()) reader_.join();
  return status_;
}

}  // namespace linkdesk::test
