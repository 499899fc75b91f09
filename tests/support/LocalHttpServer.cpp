#include "support/LocalHttpServer.h"

#include <stdexcept>

namespace linkdesk::test {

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
