#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace linkdesk::test {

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
    throw std::runtime_error("cannot bind a loopback socket");
  }
  port_ = ntohs(address.sin_port);
}

LoopbackPort::~LoopbackPort() { ::close(socket_); }

LocalHttpServer::LocalHttpServer(const std::function<void(httplib::Server&)>& routes,
                                 const std::string& address) {
  routes(server_);
  port_ = server_.bind_to_any_port(address);
  if (port_ <= 0) throw std::runtime_error("cannot bind the test HTTP server to " + address);
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() does nothing before the loop runs; don't let the destructor race it.
  while (!server_.is_running()) std::this_thread::yield();
}

LocalHttpServer::~LocalHttpServer() {
  server_.stop();
  thread_.join();
}

}  // namespace linkdesk::test
