#pragma once
// A private PulseAudio daemon for one test: own runtime, state and home folders and cookie, no
// hardware, anonymous access through its own socket. It offers a null sink "out" (whose monitor
// is a loopback source) and a null source "test_mic" described as "Test Microphone".

#include <string>

#include "support/TempDir.h"

namespace linkdesk::test {

class PrivatePulseServer {
 public:
  // Whether the daemon program is installed.
  static bool Installed();

  // Starts the daemon and waits until it answers and offers both sources; raises when it does
  // not.
  PrivatePulseServer();
  // Stops the daemon and waits (a bounded number of rounds) until it is gone.
  ~PrivatePulseServer();
  PrivatePulseServer(const PrivatePulseServer&) = delete;
  PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

  // The address for PULSE_SERVER: "unix:" and the daemon's socket.
  std::string Address() const;
  // A cookie file for clients, so that they never touch the user's own.
  std::string CookieFile() const { return folder_.File("client-cookie"); }
  // Runs pactl against this daemon; raises when it fails. Returns its output.
  std::string Pactl(const std::string& arguments) const;

 private:
  // Variable assignments for a shell command line.
  std::string ClientEnvironment() const;
  std::string DaemonEnvironment() const;

  TempDir folder_;
};

}  // namespace linkdesk::test
