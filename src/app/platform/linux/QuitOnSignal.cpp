#include "app/QuitOnSignal.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <system_error>

namespace linkdesk {
namespace {

int signalWriteFd = -1;

// The signal handler only writes one byte to a pipe; the UI thread does the rest.
void OnSignal(int /*signal*/) {
  const char byte = 1;
  // Nothing useful can be done about a full pipe: a quit is already pending then.
  [[maybe_unused]] const ssize_t written = write(signalWriteFd, &byte, 1);
}

}  // namespace

struct TQuitOnSignal::Listener {
  int fds[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier;
};

TQuitOnSignal::TQuitOnSignal(std::function<void()> /*finish*/)
    : listener_(std::make_unique<Listener>()) {
  int* fds = listener_->fds;
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0)
    throw std::system_error(errno, std::generic_category(), "socketpair");
  signalWriteFd = fds[0];
  listener_->notifier = std::make_unique<QSocketNotifier>(fds[1], QSocketNotifier::Read);
  QObject::connect(listener_->notifier.get(), &QSocketNotifier::activated, [fds] {
    char buffer[16];
    while (read(fds[1], buffer, sizeof buffer) > 0) {
    }
    QApplication::closeAllWindows();
  });
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

TQuitOnSignal::~TQuitOnSignal() {
  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
  listener_->notifier.reset();
  signalWriteFd = -1;
  close(listener_->fds[0]);
  close(listener_->fds[1]);
}

}  // namespace linkdesk
