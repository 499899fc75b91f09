#pragma once
// A private PulseAudio daemon for one test: own runtime, state and home folders and cookie, no
// hardware, anonymous access through its own socket. It offers a null sink "out" (whose monitor
// is a loopback source) and a null source "test_mic" described as "Test Microphone"; on request
// also a source "sine" that sounds a sine wave (mono, 48 kHz, amplitude 0.5).

#include <string>

#include "support/EnvironmentOverride.h"
#include "support/TempDir.h"

namespace linkdesk::test {

struct PrivatePulseOptions {
  int SineFrequency = 0;  // Hz of the "sine" source; 0: no such source
};

class PrivatePulseServer {
 public:
  // Whether the daemon program is installed.
  static bool Installed();

  // Starts the daemon and waits until it answers and offers both sources; raises when it does
  // not.
  PrivatePulseServer() : PrivatePulseServer(PrivatePulseOptions{}) {}
  explicit PrivatePulseServer(const PrivatePulseOptions& options);
  // Stops the daemon and waits (a bounded number of rounds) until it is gone.
  ~PrivatePulseServer();
  PrivatePulseServer(const PrivatePulseServer&) = delete;
  PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

  // The address for PULSE_SERVER: "unix:" and the daemon's socket.
  std::string Address() const;
  // A cookie file for clients, so that they never touch the user's own.
  std::string CookieFile() const { return folder_.File("client-cookie"); }
  // Ends the daemon at once, as a crash would (SIGKILL), and waits until it is gone.
  void Kill();
  // Runs pactl against this daemon; raises when it fails. Returns its output.
  std::string Pactl(const std::string& arguments) const;

 private:
  // Variable assignments for a shell command line.
  std::string ClientEnvironment() const;
  std::string DaemonEnvironment() const;
  std::string Pid() const;

  TempDir folder_;
};

// A private daemon and the client variables that point this process at it, for the lifetime of
// the object.
class PrivatePulseSession {
 public:
  PrivatePulseSession() : PrivatePulseSession(PrivatePulseOptions{}) {}
  explicit PrivatePulseSession(const PrivatePulseOptions& options)
      : server_(options),
        serverVariable_("PULSE_SERVER", server_.Address()),
        cookieVariable_("PULSE_COOKIE", server_.CookieFile()) {}

  const PrivatePulseServer& Server() const { return server_; }
  PrivatePulseServer& Server() { return server_; }

 private:
  PrivatePulseServer server_;  // declared first: the daemon stops after the variables are restored
  EnvironmentOverride serverVariable_;
  EnvironmentOverride cookieVariable_;
};

}  // namespace linkdesk::test
