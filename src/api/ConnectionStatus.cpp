/*
 * Keeps the connection state from refresh outcomes and turns it into display text. StateOf maps
 * each failure kind to a state. Failed restamps the time only when the state changes, while
 * Succeeded always restamps it.
 */
#include "api/ConnectionStatus.h"

#include <ctime>

#include "util/LocalTime.h"

namespace linkdesk {
namespace {

// Only Unreachable and Unauthorized have states of their own; every other failure kind shows as
// csFailing.
TConnectionState StateOf(TFailure failure) {
  switch (failure) {
    case TFailure::Unreachable:
      return csUnreachable;
    case TFailure::Unauthorized:
      return csUnauthorized;
    default:
      return csFailing;
  }
}

// words, then hh:mm:ss of at in local time.
std::string WithClock(const char* words, TWallClock::time_point at) {
  const std::time_t seconds = TWallClock::to_time_t(at);
  const std::tm local = LocalTime(seconds);
  // "hh:mm:ss" and its terminator need 9 bytes, well inside 16.
  char clock[16];
  std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
  std::string text = words;
  text += clock;
  return text;
}

}  // namespace

// Each success overwrites the time, so Since is the latest refresh.
void TConnectionMonitor::Succeeded(TWallClock::time_point at) { status_ = {csConnected, at}; }

void TConnectionMonitor::Failed(TFailure failure, TWallClock::time_point at) {
  const TConnectionState state = StateOf(failure);
  // A run of failures of one kind keeps the time it began.
  if (state != status_.State) status_ = {state, at};
}

std::string ConnectionText(const TConnectionStatus& status) {
  switch (status.State) {
    case csConnected:
      return WithClock("Connected, last refresh ", status.Since);
    case csUnreachable:
      return WithClock("Not reachable since ", status.Since);
    case csUnauthorized:
      // A refused login shows no time.
      return "Wrong user name or password";
    case csFailing:
      return WithClock("Refresh failing since ", status.Since);
    case csConnecting:
      break;
  }
  // csConnecting breaks out of the switch and ends here, as would any value outside the enum.
  return "Connecting";
}

}  // namespace linkdesk
