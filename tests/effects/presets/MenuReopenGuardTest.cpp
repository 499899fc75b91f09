/*
 * Checks that TMenuReopenGuard refuses to open a menu for 100 ms after it closed. Times are passed
 * in, so no real clock is involved.
 */
#include "effects/presets/MenuReopenGuard.h"

#include <gtest/gtest.h>

namespace linkdesk {
namespace {

using namespace std::chrono_literals;

TEST(MenuReopenGuardTest, BlocksOpeningForAHundredMillisecondsAfterTheMenuClosed) {
  const TMenuReopenGuard::Clock::time_point start{1h};
  TMenuReopenGuard guard;
  EXPECT_TRUE(guard.MayOpen(start));
  guard.MenuClosed(start);
  const struct {
    std::chrono::milliseconds after;
    bool mayOpen;
  } cases[] = {{0ms, false}, {99ms, false}, {100ms, true}, {5000ms, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(guard.MayOpen(start + c.after), c.mayOpen) << c.after.count() << " ms";
  }
  // A later close restarts the wait: 50 ms after it, opening is refused again.
  guard.MenuClosed(start + 5000ms);
  EXPECT_FALSE(guard.MayOpen(start + 5050ms));
}

}  // namespace
}  // namespace linkdesk
