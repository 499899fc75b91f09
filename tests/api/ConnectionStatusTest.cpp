// The connection state that the refreshes give, and its words, one refresh after the other.
#include <gtest/gtest.h>

#include <ctime>
#include <optional>

#include "api/ConnectionStatus.h"

namespace linkdesk::test {
namespace {

// A time of day today, in local time.
TWallClock::time_point At(int hour, int minute, int second) {
  // Builds the time from fixed calendar fields; tm_year counts from 1900 and tm_mon from zero, and
  // tm_isdst = -1 lets mktime decide whether daylight saving applies, so the hour read back is the
  // one given.
  std::tm local{};
  local.tm_year = 126;
  local.tm_mon = 11;
  local.tm_mday = 16;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return TWallClock::from_time_t(std::mktime(&local));
}

// Walks one monitor through a scripted series of refreshes. Each failure run keeps the time of its
// first failure (two Unreachable steps both read "since 14:03:27"), a different kind of failure
// starts a new run (Unreachable after Unauthorized restarts at 14:03:47), and ServerRefused and
// Other share one csFailing run. A success ends any run.
TEST(ConnectionStatusTest, EachRefreshMovesTheStateAndARunOfFailuresKeepsItsStart) {
  TConnectionMonitor monitor;
  EXPECT_EQ(monitor.Status().State, csConnecting);
  EXPECT_EQ(ConnectionText(monitor.Status()), "Connecting");

  // One refresh: the failure kind or none for a success, its time, and the state and text expected
  // after it.
  struct Step {
    std::optional<TFailure> failure;  // none: the refresh came back
    TWallClock::time_point at;
    TConnectionState state;
    const char* text;
  };
  const Step steps[] = {
      {std::nullopt, At(9, 5, 3), csConnected, "Connected, last refresh 09:05:03"},
      {std::nullopt, At(14, 3, 22), csConnected, "Connected, last refresh 14:03:22"},
      {TFailure::Unreachable, At(14, 3, 27), csUnreachable, "Not reachable since 14:03:27"},
      {TFailure::Unreachable, At(14, 3, 32), csUnreachable, "Not reachable since 14:03:27"},
      {TFailure::Unauthorized, At(14, 3, 37), csUnauthorized, "Wrong user name or password"},
      {TFailure::Unauthorized, At(14, 3, 42), csUnauthorized, "Wrong user name or password"},
      {TFailure::Unreachable, At(14, 3, 47), csUnreachable, "Not reachable since 14:03:47"},
      {TFailure::ServerRefused, At(14, 3, 52), csFailing, "Refresh failing since 14:03:52"},
      {TFailure::Other, At(14, 3, 57), csFailing, "Refresh failing since 14:03:52"},
      {std::nullopt, At(23, 59, 59), csConnected, "Connected, last refresh 23:59:59"},
      {TFailure::Other, At(0, 0, 4), csFailing, "Refresh failing since 00:00:04"},
  };
  // Steps must run in table order, because each expected text depends on the runs built by the
  // steps before it.
  for (const Step& step : steps) {
    // The expected text labels any failure, so the report shows which step broke.
    SCOPED_TRACE(step.text);
    if (step.failure)
      monitor.Failed(*step.failure, step.at);
    else
      monitor.Succeeded(step.at);
    EXPECT_EQ(monitor.Status().State, step.state);
    EXPECT_EQ(ConnectionText(monitor.Status()), step.text);
  }
}

}  // namespace
}  // namespace linkdesk::test
