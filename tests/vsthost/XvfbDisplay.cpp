/*
 * Runs a private Xvfb server as a child process and gives tests one mapped window on it. The
 * constructor spawns the server with its output silenced, learns the display number through a pipe
 * and keeps ":N"; the destructor terminates and reaps the child. XTestWindow opens its own
 * connection to that display, listens for windows created or destroyed inside its window, and
 * samples its pixels until enough distinct values appear. Every wait is bounded, so a missing
 * event or frame ends in false instead of a hang.
 */
#include "XvfbDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <stdexcept>

extern char** environ;

namespace linkdesk::test {

XvfbDisplay::XvfbDisplay() {
  // The pipe is close-on-exec, so the child keeps only the copy moved to descriptor 3, because
  // dup2 clears the flag on the new descriptor.
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], 3);
  // The server writes its display number to descriptor 3 once it accepts connections.
  const char* argv[] = {"/usr/bin/Xvfb", "-displayfd", "3",   "-screen", "0",
                        "1024x768x24",   "-nolisten",  "tcp", nullptr};
  const int error =
      posix_spawn(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  if (error != 0) {
    ::close(pipe[0]);
    throw std::runtime_error(std::string("cannot start Xvfb: ") + std::strerror(error));
  }
  std::string number;
  char c = 0;
  // Reads one byte at a time up to the newline Xvfb writes after the number; an interrupted read
  // is retried, and end of file or an error ends the loop.
  for (;;) {
    const ssize_t n = ::read(pipe[0], &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || c == '\n') break;
    number += c;
  }
  ::close(pipe[0]);
  // An empty number means the pipe closed or failed before the server reported a display.
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  name_ = ":" + number;
}

XvfbDisplay::~XvfbDisplay() {
  ::kill(pid_, SIGTERM);
  // Reaps the child after SIGTERM, retrying when a signal interrupts the wait, so no zombie is
  // left.
  while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

XTestWindow::XTestWindow(const std::string& DisplayName) {
  Display* x = XOpenDisplay(DisplayName.c_str());
  if (x == nullptr) throw std::runtime_error("cannot open display " + DisplayName);
  display_ = x;
  window_ = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 800, 600, 0, 0, 0);
  // SubstructureNotifyMask is what delivers CreateNotify and DestroyNotify for windows created
  // inside this one.
  XSelectInput(x, window_, SubstructureNotifyMask);
  XMapWindow(x, window_);
  // XSync makes the server process the creation and mapping before the constructor returns.
  XSync(x, False);
}

XTestWindow::~XTestWindow() { XCloseDisplay(static_cast<Display*>(display_)); }

bool XTestWindow::WaitForChildCreated() { return WaitForEvent(CreateNotify); }
bool XTestWindow::WaitForChildDestroyed() { return WaitForEvent(DestroyNotify); }

bool XTestWindow::WaitForPixelsOfColours(size_t colours) {
  Display* x = static_cast<Display*>(display_);
  // 100 attempts with a 100 ms pause make the ten-second limit; the size is read again each time,
  // and a failed XGetImage counts as no colours.
  for (int attempt = 0; attempt < 100; ++attempt) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(x, window_, &attributes);
    XImage* image = XGetImage(x, window_, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    std::set<unsigned long> seen;
    for (int py = 0; image != nullptr && py < image->height; ++py) {
      for (int px = 0; px < image->width; ++px) seen.insert(XGetPixel(image, px, py));
    }
    if (image != nullptr) XDestroyImage(image);
    if (seen.size() >= colours) return true;
    ::usleep(100000);
  }
  return false;
}

bool XTestWindow::WaitForEvent(int Type) {
  Display* x = static_cast<Display*>(display_);
  for (;;) {
    // Queued events of other types are consumed and dropped while looking for Type; each poll
    // restarts the ten-second wait.
    while (XPending(x) > 0) {
      XEvent event;
      XNextEvent(x, &event);
      if (event.type == Type) return true;
    }
    pollfd wait{ConnectionNumber(x), POLLIN, 0};
    if (poll(&wait, 1, 10000) <= 0) return false;
  }
}

}  // namespace linkdesk::test
