#include "vsthost/ProbeRunner.h"

#include <poll.h>
#include <signal.h>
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
#include <thread>

#include "util/SystemErrorText.h"
#include "util/platform/linux/ProcessStart.h"
#include "vsthost/FieldLine.h"

namespace linkdesk::vsthost {
namespace {

using Clock = std::chrono::steady_clock;
// The helper's end of the socket, as vst-probe expects it.
constexpr int kHelperChannelDescriptor = 3;
// A helper whose work is done gets this long to end by itself before it is killed.
constexpr std::chrono::milliseconds kExitGrace{2000};

TProbeResult Fault(std::string text) {
  TProbeResult result;
  result.Outcome = TProbeOutcome::poFault;
  result.FaultText = std::move(text);
  return result;
}

std::string EndText(int waitStatus) {
  if (WIFSIGNALED(waitStatus)) {
    const int signal = WTERMSIG(waitStatus);
    std::string text = "the plug-in crashed: ";
    text += strsignal(signal);
    text += " (signal ";
    text += std::to_string(signal);
    text += ')';
    return text;
  }
  std::string text = "the plug-in ended the probe with exit code ";
  text += std::to_string(WEXITSTATUS(waitStatus));
  return text;
}

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// One running vst-probe process and our end of its socket.
class TProbeHelper {
 public:
  // Starts the helper with standard input and output on /dev/null and the other end of the socket
  // as descriptor 3.
  explicit TProbeHelper(const std::string& helperPath) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
      throw std::runtime_error("cannot start the plug-in probe: " + SystemErrorText(errno));
    socket_ = ends[0];
    TProcessStart start;
    start.Arguments = {helperPath};
    start.Kept = {{ends[1], kHelperChannelDescriptor}};
    start.InputFromNull = true;
    start.OutputToNull = true;
    const int error = StartProcess(start, pid_);
    close(ends[1]);
    if (error != 0) {
      close(socket_);
      throw std::runtime_error("cannot start the plug-in probe " + helperPath + ": " +
                               SystemErrorText(error));
    }
    pidFd_ = pidfd_open(pid_, 0);
  }

  ~TProbeHelper() {
    close(socket_);
    if (!reaped_) Reap(Clock::now() + kExitGrace);
    if (pidFd_ >= 0) close(pidFd_);
  }
  TProbeHelper(const TProbeHelper&) = delete;
  TProbeHelper& operator=(const TProbeHelper&) = delete;

  bool Ended() const { return reaped_; }

  TProbeResult Ask(const std::string& path, std::chrono::milliseconds hangLimit) {
    const Clock::time_point deadline = Clock::now() + hangLimit;
    if (!Send(JoinFields({path}) + '\n')) return Fault(EndText(Reap(deadline)));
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
    text += std::to_string(std::chrono::duration_cast<std::chrono::seconds>(hangLimit).count());
    text += " s";
    return Fault(text);
  }

 private:
  enum class TReceived { rcLine, rcEnded, rcTimeOut };

  bool Send(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = send(socket_, text.data() + done, text.size() - done, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

  TReceived Receive(std::string& line, Clock::time_point deadline) {
    for (;;) {
      const size_t end = received_.find('\n');
      if (end != std::string::npos) {
        line = received_.substr(0, end);
        received_.erase(0, end + 1);
        return TReceived::rcLine;
      }
      pollfd wait{socket_, POLLIN, 0};
      const int ready = poll(&wait, 1, MillisecondsUntil(deadline));
      if (ready < 0 && errno == EINTR) continue;
      if (ready == 0) return TReceived::rcTimeOut;
      char buffer[4096];
      const ssize_t n = recv(socket_, buffer, sizeof buffer, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return TReceived::rcEnded;
      received_.append(buffer, static_cast<size_t>(n));
    }
  }

  // Waits for the helper's end until deadline, then kills it. Returns the wait status.
  int Reap(Clock::time_point deadline) {
    if (pidFd_ >= 0) {
      pollfd wait{pidFd_, POLLIN, 0};
      while (poll(&wait, 1, MillisecondsUntil(deadline)) < 0 && errno == EINTR) {
      }
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      reaped_ = true;
      return status;
    }
    return Kill();
  }

  int Kill() {
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
    return status;
  }

  pid_t pid_ = -1;
  int pidFd_ = -1;   // the helper's process descriptor, readable once it has ended
  int socket_ = -1;  // our end of the helper's socket
  bool reaped_ = false;
  std::string received_;  // what the helper sent past the last whole line
};

}  // namespace

std::vector<TProbeResult> ProbeFiles(const TProbeSettings& settings,
                                     const std::vector<std::string>& files) {
  std::vector<TProbeResult> results(files.size());
  std::atomic<size_t> next{0};
  std::mutex failureMutex;
  std::exception_ptr failure;

  auto work = [&] {
    try {
      std::optional<TProbeHelper> helper;
      for (size_t i = next++; i < files.size(); i = next++) {
        if (!helper) helper.emplace(settings.HelperPath);
        results[i] = helper->Ask(files[i], settings.HangLimit);
        if (helper->Ended()) helper.reset();
      }
    } catch (...) {
      std::lock_guard<std::mutex> lock(failureMutex);
      if (!failure) failure = std::current_exception();
      next = files.size();
    }
  };

  const size_t helpers = std::min<size_t>(std::max(settings.Parallel, 1u), files.size());
  std::vector<std::thread> threads;
  for (size_t i = 1; i < helpers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
  return results;
}

}  // namespace linkdesk::vsthost
