#pragma once
// A child program for tests, started without a shell. Its standard output and error are
// collected by a thread (so a chatty child never blocks on a full pipe); the destructor stops it
// with SIGTERM and reaps it.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace linkdesk::test {

class ChildProcess {
 public:
  // argv[0] is the program's path; env entries "NAME=value" are added to the environment.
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
  // Sends SIGTERM, waits for the end and returns the wait status.
  int Stop();
  // Waits for the child to end by itself and returns the wait status.
  int Wait();
  // The same, giving up after limit (a hang guard): nothing when the child still runs.
  std::optional<int> WaitFor(std::chrono::milliseconds limit);

 private:
  pid_t pid_ = -1;
  int status_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::string output_;
  bool closed_ = false;
  std::thread reader_;
};

// Runs a program to its end and returns its exit code (-1 when it didn't exit normally); its
// output goes to output when that is given.
int RunProgram(const std::vector<std::string>& argv, std::string* output = nullptr);

}  // namespace linkdesk::test
