#pragma once
// The UI thread's stalls as the GUI benchmarks measure them: a 10 ms timer on the UI thread that
// notes the longest gap between two of its ticks, and a way to run the event loop until a
// condition holds. Header-only: each benchmark is one program.

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace linkdesk::bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// Notes the longest gap between two ticks, from its creation until Stop.
class THeartbeat {
 public:
  THeartbeat() : start_(Clock::now()), last_(start_) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
  }
  void Stop() {
    Tick();
    timer_.stop();
  }
  std::string Summary() const {
    char text[200];
    std::snprintf(text, sizeof text,
                  "%.2f s, %d ticks (%.1f ms apart on average), longest gap %.1f ms ending %.2f s "
                  "after the start",
                  Milliseconds(last_ - start_) / 1000, ticks_,
                  Milliseconds(last_ - start_) / std::max(ticks_, 1), Milliseconds(longest_),
                  Milliseconds(longestEnd_ - start_) / 1000);
    return text;
  }

 private:
  void Tick() {
    const Clock::time_point now = Clock::now();
    if (now - last_ > longest_) {
      longest_ = now - last_;
      longestEnd_ = now;
    }
    last_ = now;
    ++ticks_;
  }

  QTimer timer_;
  Clock::time_point start_, last_, longestEnd_;
  Clock::duration longest_{};
  int ticks_ = 0;
};

// Runs the event loop until done() holds.
template <class Done>
void RunUntil(const Done& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

}  // namespace linkdesk::bench
