// LoopbackPort on Linux: a socket bound to 127.0.0.1.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "support/LocalHttpServer.h"

namespace linkdesk::test {

// sin_port stays zero so the kernel picks a free port, which getsockname reads back into address;
// with listening, a backlog of 16 lets clients connect before anyone accepts.
LoopbackPort::LoopbackPort(bool listening) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  socket_ = fd;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      (listening && ::listen(fd, 16) != 0) ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    // The descriptor is closed before throwing, since a constructor that throws gets no destructor
    // call.
    throw std::runtime_error("cannot bind a loopback socket");
  }
  port_ = ntohs(address.sin_port);
}

LoopbackPort::~LoopbackPort() { ::close(static_cast<int>(socket_)); }

// Process-wide: writing to a closed peer then fails with EPIPE instead of ending the test program.
void IgnoreBrokenPipes() { signal(SIGPIPE, SIG_IGN); }

}  // namespace linkdesk::test
