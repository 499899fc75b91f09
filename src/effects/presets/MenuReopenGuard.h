#pragma once
// Keeps a drop-down button from reopening the menu that the same click just closed: a click on
// the button while its menu is open first closes the menu, then reaches the button. A click
// within 100 ms after the menu closed is therefore taken as that closing click.
//
// Any thread, no lock (one object per button, used by its thread).

#include <chrono>
#include <optional>

namespace linkdesk {

class TMenuReopenGuard {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kGuardTime{100};

  void MenuClosed(Clock::time_point now) { FClosedAt = now; }
  // False within kGuardTime after the last MenuClosed.
  bool MayOpen(Clock::time_point now) const { return !FClosedAt || now - *FClosedAt >= kGuardTime; }

 private:
  std::optional<Clock::time_point> FClosedAt;
};

}  // namespace linkdesk
