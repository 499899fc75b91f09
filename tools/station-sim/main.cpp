// station-sim: a station server for Linkdesk demos and tests. See --help.

#include <httplib.h>
#include <signal.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>

#include "Options.h"
#include "RequestHandlers.h"
#include "StationPlaylist.h"
#include "VoiceTrackStore.h"

using namespace linkdesk::sim;

namespace {

int Run(const Options& options) {
  StationPlaylist playlist(
      options.PlaylistFile.empty() ? DemoTracks() : LoadTracks(options.PlaylistFile),
      options.Speed);
  VoiceTrackStore store(options.StoreFolder);
  const bool tls = !options.CertFile.empty();
  std::unique_ptr<httplib::Server> server =
      tls ? std::make_unique<httplib::SSLServer>(options.CertFile.c_str(),
                                                 options.KeyFile.c_str())
          : std::make_unique<httplib::Server>();
  if (!server->is_valid()) {
    std::cerr << "station-sim: cannot use the certificate or key\n";
    return 1;
  }
  // Large voice tracks arrive slowly on busy machines.
  server->set_read_timeout(60, 0);
  RequestHandlers handlers(options.User, options.Pass, options.MaxBody, playlist, store);
  handlers.Register(*server);

  int port = options.Port;
  if (port == 0) {
    port = server->bind_to_any_port(options.Listen);
  } else if (!server->bind_to_port(options.Listen, port)) {
    port = -1;
  }
  if (port <= 0) {
    std::cerr << "station-sim: cannot listen on " << options.Listen << ":" << options.Port << "\n";
    return 1;
  }
  std::printf("station-sim listening on %s://%s:%d\n", tls ? "https" : "http",
              options.Listen.c_str(), port);
  std::fflush(stdout);

  // SIGINT and SIGTERM are taken by a thread of their own, which stops the server cleanly.
  std::thread stopper([&server] {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    int signal = 0;
    sigwait(&signals, &signal);
    // Wait until the listening loop runs, or stop() would be lost.
    while (!server->is_running()) std::this_thread::yield();
    server->stop();
  });
  const bool ok = server->listen_after_bind();
  stopper.join();
  std::printf("station-sim stopped\n");
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Blocked before any thread starts, so every thread inherits the mask and only sigwait sees
  // the signals.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  signal(SIGPIPE, SIG_IGN);
  try {
    const auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) return 0;
    return Run(*options);
  } catch (const std::exception& e) {
    std::cerr << "station-sim: " << e.what() << "\n";
    return 2;
  }
}
