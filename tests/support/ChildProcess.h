#pragma once
// A child program for tests, started without a shell. Its standard output and error are
// collected by a thread (so a chatty child never blocks on a full pipe); the destructor stops it
// and waits for its end. Linux: posix_spawn, stopped with SIGTERM. Windows: CreateProcessW,
// stopped with TerminateProcess (exit code 1). The system's parts are in platform/<system>/.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PlatformTypes.h"

namespace linkdesk::test {

class ChildProcess {
 public:
  // argv[0] is the program's path; env entries "NAME=value" are added to the environment (they
  // replace inherited entries of the same name). Throws std::runtime_error when it can't start.
  explicit ChildProcess(const std::vector<std::string>& argv,
                        const std::vector<std::string>& env = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The first line of output, waiting for it (up to limit: a hang guard); empty when the child
  // ended or stayed silent.
  std::string FirstLine(std::chrono::milliseconds limit = std::chrono::seconds(20));
  // Everything the child wrote so far.
  std::string Output() const;
  // Stops the child, waits for its end and returns its end status (ExitCode reads it).
  int Stop();
  // Waits for the child to end by itself and returns its end status.
  int Wait();
  // The same, giving up after limit (a hang guard): nothing when the child still runs.
  std::optional<int> WaitFor(std::chrono::milliseconds limit);

 private:
  // Runs read on the collecting thread until it gives no more bytes (end of output), then close.
  void Collect(std::function<long(char*, unsigned long)> read, std::function<void()> close);
  // After the child's end: the rest of its output, then the end status.
  int Finish();

  ProcessHandle process_{};
  bool running_ = false;
  int status_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::string output_;
  bool closed_ = false;
  std::thread reader_;
};

// The exit code in an end status: the code the program exited with; -1 when it did not exit by
// itself (Linux: a signal ended it). On Windows the end status is the exit code itself.
int ExitCode(int status);

}  // namespace linkdesk::test
