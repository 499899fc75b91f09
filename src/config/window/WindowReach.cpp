/*
 * Decides whether a frame's title bar can still be grabbed on some screen, and otherwise centres
 * the frame on the nearest screen. FrameWithinReach measures each screen with Gap and falls back
 * to CentredOn.
 */
#include "config/window/WindowReach.h"

#include <algorithm>
#include <limits>

namespace linkdesk {
namespace {

// How far apart two ranges [a, a + aLength) and [b, b + bLength) are; 0 when they overlap, and
// negative: the overlap's length.
int64_t Gap(int64_t a, int64_t aLength, int64_t b, int64_t bLength) {
  // Works in 64 bits so that sums of extreme 32-bit coordinates can't overflow. For example,
  // [-100, 20) against [0, 1920) overlaps by 20, which gives -20.
  const int64_t overlap = std::min(a + aLength, b + bLength) - std::max(a, b);
  return -overlap;
}

}  // namespace

TScreenRect FrameWithinReach(const TScreenRect& frame, int32_t titleBarHeight,
                             const std::vector<TScreenRect>& screens) {
  const int64_t gripWidth = std::min<int64_t>(kTitleBarGrip, frame.W);
  const int64_t gripHeight = std::max<int64_t>(1, titleBarHeight / 2);
  const TScreenRect* nearest = nullptr;
  int64_t nearestDistance = std::numeric_limits<int64_t>::max();
  for (const TScreenRect& screen : screens) {
    const int64_t across = Gap(frame.X, frame.W, screen.X, screen.W);
    const int64_t down = Gap(frame.Y, titleBarHeight, screen.Y, screen.H);
    if (-across >= gripWidth && -down >= gripHeight) return frame;
    const int64_t distance = std::max<int64_t>(across, 0) + std::max<int64_t>(down, 0);
    // The strict < keeps the earlier screen on a tie, so the primary screen, listed first, wins.
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = &screen;
    }
  }
  return nearest == nullptr ? frame : CentredOn(frame, *nearest);
}

TScreenRect CentredOn(const TScreenRect& frame, const TScreenRect& screen) {
  TScreenRect centred = frame;
  centred.X = screen.X + std::max(0, (screen.W - frame.W) / 2);
  centred.Y = screen.Y + std::max(0, (screen.H - frame.H) / 2);
  return centred;
}

}  // namespace linkdesk
