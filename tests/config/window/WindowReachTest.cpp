/*
 * Checks FrameWithinReach against a primary screen and a second screen set 100 pixels lower. A
 * frame whose title bar can still be grabbed comes back unchanged, and any other frame comes back
 * centred on a screen. The case names and expected frames fix where those limits lie.
 */
#include "config/window/WindowReach.h"

#include <gtest/gtest.h>

#include <vector>

namespace linkdesk {
namespace {

// This is the title bar height used in every call. With 20, a frame whose top is at -10 still
// shows 10 of its 20 rows and is kept, while a top of -11 is moved.
constexpr int32_t kTitleBar = 20;

TEST(WindowReachTest, TitleBarOutOfReachComesBackCentredOnTheNearestScreen) {
  const TScreenRect left{0, 0, 1280, 800};  // primary
  const TScreenRect right{1280, 100, 1024, 768};
  const std::vector<TScreenRect> screens{left, right};
  struct Case {
    const char* what;
    TScreenRect frame;
    TScreenRect expected;
  };
  // Worked limits: x 2256 leaves 2304 - 2256 = 48 pixels on the second screen and is kept, while x
  // -353 leaves -353 + 400 = 47 pixels on the left screen and is moved. Centring on the primary
  // gives ((1280-400)/2, (800-300)/2) = (440, 250); on the second screen it gives (1280 +
  // (1024-400)/2, 100 + (768-300)/2) = (1592, 334).
  const std::vector<Case> cases = {
      {"inside", {100, 50, 400, 300}, {100, 50, 400, 300}},
      {"title bar half shown at the top", {100, -10, 400, 300}, {100, -10, 400, 300}},
      {"48 pixels of the title bar at the right",
       {1232 + 1024, 200, 400, 300},
       {1232 + 1024, 200, 400, 300}},
      {"on the second screen", {1500, 300, 400, 300}, {1500, 300, 400, 300}},
      // The fault this mends: the title bar climbed above the screen's top.
      {"title bar above the top", {100, -120, 400, 300}, {440, 250, 400, 300}},
      {"only the body below the top", {100, -11, 400, 300}, {440, 250, 400, 300}},
      {"47 pixels at the left", {-353, 50, 400, 300}, {440, 250, 400, 300}},
      {"below the second screen", {1600, 900, 400, 300}, {1592, 334, 400, 300}},
      {"where a third monitor was", {2400, 0, 400, 300}, {1592, 334, 400, 300}},
      {"beside the second screen's top", {1500, 50, 400, 300}, {1592, 334, 400, 300}},
      {"larger than the screen", {0, -500, 1500, 900}, {0, 0, 1500, 900}},
      {"narrower than the grip, fully shown", {10, 10, 30, 30}, {10, 10, 30, 30}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FrameWithinReach(c.frame, kTitleBar, screens), c.expected) << c.what;
  }
  // With no screens at all, the frame comes back as it is, however far off it lies.
  EXPECT_EQ(FrameWithinReach({5, -500, 10, 10}, kTitleBar, {}), (TScreenRect{5, -500, 10, 10}));
}

}  // namespace
}  // namespace linkdesk
