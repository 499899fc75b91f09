#pragma once
// An in-process HTTP server on 127.0.0.1 (or another loopback address) at a free port, for peers
// that misbehave on purpose. The routes are set up before it starts; it stops and joins its
// thread when destroyed. The constructor throws std::runtime_error when it can't listen.

#include <httplib.h>

#include <cstdint>
#include <functional>
#include <thread>

namespace linkdesk::test {

class LocalHttpServer {
 public:
  explicit LocalHttpServer(const std::function<void(httplib::Server&)>& routes,
                           const std::string& address = "127.0.0.1");
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int Port() const { return port_; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// A TCP port on 127.0.0.1 kept by this object. Listening: the system accepts connections but
// nobody ever answers them. Not listening: connections are refused. The system's part is in
// platform/<system>/LoopbackPort.cpp.
class LoopbackPort {
 public:
  explicit LoopbackPort(bool listening);
  ~LoopbackPort();
  LoopbackPort(const LoopbackPort&) = delete;
  LoopbackPort& operator=(const LoopbackPort&) = delete;

  int Port() const { return port_; }

 private:
  std::intptr_t socket_ = -1;  // a descriptor, or a SOCKET on Windows
  int port_ = 0;
};

// Makes a write to a client that hung up fail instead of ending the test program (Linux ends a
// writer to a closed socket by SIGPIPE; Windows fails the write anyway). In LoopbackPort.cpp.
void IgnoreBrokenPipes();

}  // namespace linkdesk::test
