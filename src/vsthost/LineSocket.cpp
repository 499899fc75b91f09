/*
 * Sends and receives newline-terminated field lines on a stream socket. Bytes read past the last
 * whole line are kept for the next Receive. Send loops until every byte is written. Receive
 * returns a buffered line first, and polls against one deadline only when no line is whole.
 */
#include "vsthost/LineSocket.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

#include "vsthost/FieldLine.h"

namespace linkdesk::vsthost {
namespace {

using Clock = std::chrono::steady_clock;

// Rounds the time left down to whole milliseconds and clamps it at 0, so a passed deadline makes
// poll return at once.
int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

bool TLineSocket::Send(const std::vector<std::string>& fields) const {
  const std::string text = JoinFields(fields) + '\n';
  size_t done = 0;
  while (done < text.size()) {
    // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE, so Send returns false.
    const ssize_t n = send(descriptor_, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

TLineSocket::TReceived TLineSocket::Receive(std::vector<std::string>& fields,
                                            std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    const size_t end = received_.find('\n');
    if (end != std::string::npos) {
      fields = SplitFields(received_.substr(0, end));
      received_.erase(0, end + 1);
      return TReceived::rcLine;
    }
    pollfd wait{descriptor_, POLLIN, 0};
    const int ready = poll(&wait, 1, timeout.count() < 0 ? -1 : MillisecondsUntil(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return TReceived::rcTimeOut;
    char buffer[4096];
    const ssize_t n = recv(descriptor_, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    // A zero-byte read means the peer closed; a partial line still in received_ is not returned.
    if (n <= 0) return TReceived::rcEnded;
    received_.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace linkdesk::vsthost
