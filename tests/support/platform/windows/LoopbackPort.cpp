// LoopbackPort on Windows: a winsock socket bound to 127.0.0.1.

#include <winsock2.h>

#include <stdexcept>

#include "support/LocalHttpServer.h"

namespace linkdesk::test {

LoopbackPort::LoopbackPort(bool listening) {
  WSADATA data;
  // Each port holds its own winsock reference, released by WSACleanup on the failure path or in
  // the destructor, so winsock stays started while any port lives.
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) throw std::runtime_error("WSAStartup failed");
  const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int length = sizeof address;
  // Port zero lets the system choose a free port, which getsockname reads back into address.
  if (s == INVALID_SOCKET || ::bind(s, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      (listening && ::listen(s, 16) != 0) ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (s != INVALID_SOCKET) ::closesocket(s);
    WSACleanup();
    throw std::runtime_error("cannot bind a loopback socket");
  }
  // socket_ is set only after every step succeeded, since a throwing constructor gets no
  // destructor call.
  socket_ = static_cast<std::intptr_t>(s);
  port_ = ntohs(address.sin_port);
}

LoopbackPort::~LoopbackPort() {
  ::closesocket(static_cast<SOCKET>(socket_));
  WSACleanup();
}

// Windows sends no SIGPIPE, so there is nothing to ignore.
void IgnoreBrokenPipes() {}

}  // namespace linkdesk::test
