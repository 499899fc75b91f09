/*
 * Turns SIGTERM and SIGINT into closing all windows. The handler only writes a byte to one end of
 * a non-blocking socket pair. A socket notifier in the event loop sees the other end become
 * readable, drains it and closes the windows on the UI thread.
 */
#include "app/QuitOnSignal.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <csignal>
#include <system_error>

namespace linkdesk {
namespace {

int signalWriteFd = -1;

void OnSignal(int /*signal*/) {
  const char byte = 1;
  // Nothing useful can be done about a full pipe: a quit is already pending then.
  [[maybe_unused]] const ssize_t written = write(signalWriteFd, &byte, 1);
}

}  // namespace

TQuitOnSignal::TQuitOnSignal() {
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_) != 0)
    throw std::system_error(errno, std::generic_category(), "socketpair");
  signalWriteFd = fds_[0];
  notifier_ = std::make_unique<QSocketNotifier>(fds_[1], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &TQuitOnSignal::SignalArrived);
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

TQuitOnSignal::~TQuitOnSignal() {
  // The default handlers come back before the descriptor is cleared and the sockets closed, so no
  // handler runs against a closed descriptor.
  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
  notifier_.reset();
  signalWriteFd = -1;
  close(fds_[0]);
  close(fds_[1]);
}

void TQuitOnSignal::SignalArrived() {
  char buffer[16];
  while (read(fds_[1], buffer, sizeof buffer) > 0) {
  }
  QApplication::closeAllWindows();
}

}  // namespace linkdesk
