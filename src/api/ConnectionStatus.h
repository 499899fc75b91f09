#pragma once
// What the playlist refreshes say about the connection to the station server: connected (and
// when the last refresh came back), not reachable since the first of a run of failures, the
// user name or password refused, or failing otherwise; and the words that say so.
//
// Threading: one thread at a time; the caller owns the object. Nothing here throws.

#include <chrono>
#include <string>

#include "api/Failure.h"

namespace linkdesk {

enum TConnectionState {
  csConnecting,    // no refresh has come back yet
  csConnected,     // the last refresh came back
  csUnreachable,   // no server to talk to (also: none configured)
  csUnauthorized,  // the server refused the user name or password
  csFailing,       // the server answered with an error, or its reply could not be used
};

using TWallClock = std::chrono::system_clock;

struct TConnectionStatus {
  TConnectionState State = csConnecting;
  // csConnected: when the last refresh came back; csUnreachable, csUnauthorized, csFailing:
  // when the refreshes began to fail that way.
  TWallClock::time_point Since{};
};

class TConnectionMonitor {
 public:
  void Succeeded(TWallClock::time_point at);
  void Failed(TFailure failure, TWallClock::time_point at);
  const TConnectionStatus& Status() const { return status_; }

 private:
  TConnectionStatus status_;
};

// "Connected, last refresh 14:03:22", "Not reachable since 14:03:22", "Wrong user name or
// password", "Refresh failing since 14:03:22" or "Connecting"; times of day in local time.
std::string ConnectionText(const TConnectionStatus& status);

}  // namespace linkdesk
