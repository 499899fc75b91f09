#include "vsthost/ProbeRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// glibc's header lacks the C linkage block.
extern "C" {
#include <sys/pidfd.h>
}

#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "vsthost/FieldLine.h"
#include "util/SystemErrorText.h"

extern char** environ;

namespace linkdesk::vsthost {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kChildChannel = 3;
// A helper whose work is done gets this long to end by itself before it is killed.
constexpr std::chrono::milliseconds kExitGrace{2000};

TProbeResult Fault(std::string Text) {
  TProbeResult result;
  result.Outcome = TProbeOutcome::poFault;
  result.FaultText = std::move(Text);
  return result;
}

std::string EndText(int Status) {
  if (WIFSIGNALED(Status)) {
    const int signal = WTERMSIG(Status);
    std::string text = "the plug-in crashed: ";
    text += strsignal(signal);
    text += " (signal ";
    text += std::to_string(signal);
    text += ')';
    return text;
  }
  std::string text = "the plug-in ended the probe with exit code ";
  text += std::to_string(WEXITSTATUS(Status));
  return text;
}

int MillisecondsUntil(Clock::time_point Deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// One running vst-probe process and our end of its socket.
class TProbeHelper {
 public:
  explicit TProbeHelper(const std::string& HelperPath) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
      throw std::runtime_error("cannot start the plug-in probe: " + SystemErrorText(errno));
    FChannel = ends[0];
    int childEnd = ends[1];
    // dup2 onto the same number would keep close-on-exec set.
    if (childEnd == kChildChannel) {
      childEnd = fcntl(ends[1], F_DUPFD_CLOEXEC, kChildChannel + 1);
      close(ends[1]);
    }
    const int error = Spawn(HelperPath, childEnd);
    close(childEnd);
    if (error != 0) {
      close(FChannel);
      throw std::runtime_error("cannot start the plug-in probe " + HelperPath + ": " +
                               SystemErrorText(error));
    }
    FPidFd = pidfd_open(FPid, 0);
  }

  ~TProbeHelper() {
    close(FChannel);
    if (!FReaped) Reap(Clock::now() + kExitGrace);
    if (FPidFd >= 0) close(FPidFd);
  }
  TProbeHelper(const TProbeHelper&) = delete;
  TProbeHelper& operator=(const TProbeHelper&) = delete;

  bool Ended() const { return FReaped; }

  TProbeResult Ask(const std::string& Path, std::chrono::milliseconds HangLimit) {
    const Clock::time_point deadline = Clock::now() + HangLimit;
    if (!Send(JoinFields({Path}) + '\n')) return Fault(EndText(Reap(deadline)));
    std::string line;
    switch (Receive(line, deadline)) {
      case TReceived::rcLine: {
        TProbeResult result;
        if (ReadProbeResult(SplitFields(line), 0, result)) return result;
        return Fault("the plug-in probe gave an answer that cannot be read");
      }
      case TReceived::rcEnded:
        return Fault(EndText(Reap(deadline)));
      case TReceived::rcTimeOut:
        break;
    }
    Kill();
    std::string text = "the plug-in did not finish loading within ";
    text += std::to_string(std::chrono::duration_cast<std::chrono::seconds>(HangLimit).count());
    text += " s";
    return Fault(text);
  }

 private:
  enum class TReceived { rcLine, rcEnded, rcTimeOut };

  int Spawn(const std::string& HelperPath, int ChildEnd) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ChildEnd, kChildChannel);
    posix_spawn_file_actions_addclosefrom_np(&actions, kChildChannel + 1);
    char* argv[] = {const_cast<char*>(HelperPath.c_str()), nullptr};
    const int error = posix_spawn(&FPid, HelperPath.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
  }

  bool Send(const std::string& Text) {
    size_t done = 0;
    while (done < Text.size()) {
      const ssize_t n = send(FChannel, Text.data() + done, Text.size() - done, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

  TReceived Receive(std::string& Line, Clock::time_point Deadline) {
    for (;;) {
      const size_t end = FPending.find('\n');
      if (end != std::string::npos) {
        Line = FPending.substr(0, end);
        FPending.erase(0, end + 1);
        return TReceived::rcLine;
      }
      pollfd wait{FChannel, POLLIN, 0};
      const int ready = poll(&wait, 1, MillisecondsUntil(Deadline));
      if (ready < 0 && errno == EINTR) continue;
      if (ready == 0) return TReceived::rcTimeOut;
      char buffer[4096];
      const ssize_t n = recv(FChannel, buffer, sizeof buffer, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return TReceived::rcEnded;
      FPending.append(buffer, static_cast<size_t>(n));
    }
  }

  // Waits for the helper's end until Deadline, then kills it. Returns the wait status.
  int Reap(Clock::time_point Deadline) {
    if (FPidFd >= 0) {
      pollfd wait{FPidFd, POLLIN, 0};
      while (poll(&wait, 1, MillisecondsUntil(Deadline)) < 0 && errno == EINTR) {
      }
    }
    int status = 0;
    if (waitpid(FPid, &status, WNOHANG) == FPid) {
      FReaped = true;
      return status;
    }
    return Kill();
  }

  int Kill() {
    kill(FPid, SIGKILL);
    int status = 0;
    while (waitpid(FPid, &status, 0) < 0 && errno == EINTR) {
    }
    FReaped = true;
    return status;
  }

  pid_t FPid = -1;
  int FPidFd = -1;
  int FChannel = -1;
  bool FReaped = false;
  std::string FPending;
};

}  // namespace

std::vector<TProbeResult> ProbeFiles(const TProbeSettings& Settings,
                                     const std::vector<std::string>& Files) {
  std::vector<TProbeResult> results(Files.size());
  std::atomic<size_t> next{0};
  std::mutex failureLock;
  std::exception_ptr failure;

  auto work = [&] {
    try {
      std::optional<TProbeHelper> helper;
      for (size_t i = next++; i < Files.size(); i = next++) {
        if (!helper) helper.emplace(Settings.HelperPath);
        results[i] = helper->Ask(Files[i], Settings.HangLimit);
        if (helper->Ended()) helper.reset();
      }
    } catch (...) {
      std::lock_guard<std::mutex> lock(failureLock);
      if (!failure) failure = std::current_exception();
      next = Files.size();
    }
  };

  const size_t helpers = std::min<size_t>(std::max(Settings.Parallel, 1u), Files.size());
  std::vector<std::thread> threads;
  for (size_t i = 1; i < helpers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
  return results;
}

}  // namespace linkdesk::vsthost
