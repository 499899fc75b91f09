// ChildProcess on Linux: posix_spawn with a pipe for the output, waitpid statuses.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "support/ChildProcess.h"

extern char** environ;

namespace linkdesk::test {

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& env) {
  int pipe[2];
  // The dup2 copies onto 1 and 2 lose O_CLOEXEC, so the child keeps only its output while the
  // original pipe ends close in it.
  if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], 2);

  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // The added entries come first: the first entry of a name is the one getenv finds.
  std::vector<std::string> environment(env);
  // Inherited variables follow the added ones, so an env entry such as "STATION_SIM_PASS=x" wins
  // over an inherited one of the same name.
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  std::vector<char*> envp;
  // envp points into environment's strings, which stay alive until posix_spawn has returned.
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const int error = posix_spawn(&process_, argv.at(0).c_str(), &actions, nullptr, args.data(),
                                envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  // The parent's write end is already closed, so reading reaches end of file once the child and
  // its copies have closed theirs.
  if (error != 0) {
    ::close(pipe[0]);
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
  }
  running_ = true;
  const int fd = pipe[0];
  Collect(
      [fd](char* buffer, unsigned long size) -> long {
        for (;;) {
          // A read interrupted by a signal is retried; 0 means the output has ended, and -1
          // reports any other error.
          const ssize_t n = ::read(fd, buffer, size);
          if (n >= 0 || errno != EINTR) return n;
        }
      },
      [fd] { ::close(fd); });
}

int ChildProcess::Stop() {
  // SIGTERM lets the child end on its own terms; Wait then reaps it and collects its status.
  if (running_) ::kill(process_, SIGTERM);
  return Wait();
}

int ChildProcess::Wait() {
  if (running_) {
    // Loops only while waitpid is interrupted by a signal.
    while (::waitpid(process_, &status_, 0) < 0 && errno == EINTR) {
    }
    running_ = false;
  }
  return Finish();
}

std::optional<int> ChildProcess::WaitFor(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (running_) {
    // With WNOHANG, waitpid returns 0 while the child still runs, so the loop polls every 10 ms.
    const pid_t done = ::waitpid(process_, &status_, WNOHANG);
    if (done == process_) {
      running_ = false;
      break;
    }
    if (done < 0 && errno != EINTR) return std::nullopt;
    // Past the deadline the child is left running, and nullopt tells the caller it has not ended
    // yet.
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return Finish();
}

// -1 stands for any status that is not a normal exit, such as death by a signal.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace linkdesk::test
