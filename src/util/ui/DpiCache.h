#pragma once
// A cache of monitors' DPI with one time stamp for the whole cache: a value is used while the
// cache was refreshed MaxAge or less ago, and every read of a monitor renews the stamp. Monitors
// are opaque handles (a QScreen* in the program), so the rule needs no windowing system.
//
// Not thread-safe: one cache belongs to the UI thread.

#include <chrono>
#include <functional>
#include <unordered_map>

namespace linkdesk {

using MonitorHandle = const void*;

class TDpiCache {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using DpiReader = std::function<int(MonitorHandle monitor)>;

  static constexpr std::chrono::milliseconds kMaxAge{30000};

  // clock gives the time for the stamp; read asks the monitor's DPI when the cache can't answer.
  TDpiCache(Clock clock, DpiReader read) : clock_(std::move(clock)), read_(std::move(read)) {}

  int DpiOf(MonitorHandle monitor);

 private:
  Clock clock_;
  DpiReader read_;
  std::unordered_map<MonitorHandle, int> dpi_;
  std::chrono::steady_clock::time_point stamp_{};
  bool stamped_ = false;
};

}  // namespace linkdesk
