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

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "audio/VstLibraryApi.h"
#include "vsthost/HelperStart.h"
#include "vsthost/LineSocket.h"

namespace linkdesk::vsthost {
namespace {

using Clock = std::chrono::steady_clock;
// A helper whose work is done gets this long to end by itself before it is killed.
constexpr std::chrono::milliseconds kExitGrace{2000};
// How often a running probe asks whether it is still wanted: a cancelled scan ends this soon.
constexpr std::chrono::milliseconds kWantedCheck{50};

// The end of a helper while it loaded a file: the plug-in's fault, unless something outside ended
// it (SIGKILL is never raised by a plug-in's own fault: the kernel's memory killer or a user).
TProbeResult EndFault(int waitStatus);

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

TProbeResult EndFault(int waitStatus) {
  TProbeResult result = Fault(EndText(waitStatus));
  result.Lasting = !(WIFSIGNALED(waitStatus) && WTERMSIG(waitStatus) == SIGKILL);
  return result;
}

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

TProbeHelper::TProbeHelper(const std::string& helperPath, std::chrono::milliseconds readyLimit) {
  THelper helper;
  try {
    helper = StartHelper("the plug-in probe", {helperPath});
  } catch (const std::runtime_error& e) {
    throw TVstHelperFailure(e.what());
  }
  pid_ = helper.Pid;
  socket_ = helper.Socket;
  lines_ = TLineSocket(socket_);
  pidFd_ = pidfd_open(pid_, 0);
  std::vector<std::string> fields;
  const TLineSocket::TReceived received = lines_.Receive(fields, readyLimit);
  if (received == TLineSocket::TReceived::rcLine &&
      fields == std::vector<std::string>{kProbeReady})
    return;
  std::string text = "the plug-in probe " + helperPath + " does not work: ";
  if (received == TLineSocket::TReceived::rcLine) {
    Kill();
    text += "it gave an answer that cannot be read";
  } else if (received == TLineSocket::TReceived::rcTimeOut) {
    Kill();
    text += "it did not get ready";
  } else {
    const int status = Reap(Clock::now() + kExitGrace);
    text += WIFSIGNALED(status)
                ? std::string("it crashed: ") + strsignal(WTERMSIG(status))
                : "it ended with exit code " + std::to_string(WEXITSTATUS(status));
  }
  close(socket_);
  if (pidFd_ >= 0) close(pidFd_);
  throw TVstHelperFailure(text);
}

TProbeHelper::~TProbeHelper() {
  close(socket_);
  if (!reaped_) Reap(Clock::now() + kExitGrace);
  if (pidFd_ >= 0) close(pidFd_);
}

std::optional<TProbeResult> TProbeHelper::Ask(const std::string& path,
                                              std::chrono::milliseconds hangLimit,
                                              const std::function<bool()>& stillWanted) {
  const Clock::time_point deadline = Clock::now() + hangLimit;
  if (!lines_.Send({path})) return EndFault(Reap(deadline));
  std::vector<std::string> fields;
  for (;;) {
    if (!stillWanted()) {
      Kill();
      return std::nullopt;
    }
    const auto slice = std::min(kWantedCheck, std::chrono::milliseconds(MillisecondsUntil(deadline)));
    switch (lines_.Receive(fields, slice)) {
      case TLineSocket::TReceived::rcLine: {
        TProbeResult result;
        if (ReadProbeResult(fields, 0, result)) return result;
        Kill();  // what it says next could not be trusted either
        return Fault("the plug-in probe gave an answer that cannot be read");
      }
      case TLineSocket::TReceived::rcEnded:
        return EndFault(Reap(deadline));
      case TLineSocket::TReceived::rcTimeOut:
        break;
    }
    if (Clock::now() >= deadline) break;
  }
  Kill();
  std::string text = "the plug-in did not finish loading within ";
  text += std::to_string(std::chrono::duration_cast<std::chrono::seconds>(hangLimit).count());
  text += " s";
  // A slow machine may be to blame as much as the plug-in: probed again next time.
  TProbeResult result = Fault(text);
  result.Lasting = false;
  return result;
}

int TProbeHelper::Reap(Clock::time_point deadline) {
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

int TProbeHelper::Kill() {
  kill(-pid_, SIGKILL);  // with whatever the plug-in started
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  reaped_ = true;
  return status;
}

}  // namespace linkdesk::vsthost
