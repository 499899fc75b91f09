#pragma once
// Keeping a window within reach: a window can be moved only by its title bar, so a saved place
// whose title bar no screen shows (a monitor unplugged, a resolution lowered, a place saved
// wrongly) must not come back as it is.
//
// Rectangles are a window's frame (title bar and borders included) and the screens' work areas,
// in the desktop's pixels.

#include <cstdint>
#include <vector>

namespace linkdesk {

struct TScreenRect {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t W = 0;
  int32_t H = 0;
  bool operator==(const TScreenRect&) const = default;
};

// How much of a title bar is enough to grab it: this many pixels of its width (all of a
// narrower one), and half its height.
inline constexpr int32_t kTitleBarGrip = 48;

// frame when its title bar (its top titleBarHeight rows) can be grabbed on one of screens; else
// frame centred on the screen nearest to that title bar. screens: primary first, which wins
// between screens as near. No screens: frame unchanged.
TScreenRect FrameWithinReach(const TScreenRect& frame, int32_t titleBarHeight,
                             const std::vector<TScreenRect>& screens);

// frame moved to the centre of screen (halves by integer division, from the screen's origin); a
// frame larger than screen keeps its top left on the screen, so its title bar shows.
TScreenRect CentredOn(const TScreenRect& frame, const TScreenRect& screen);

}  // namespace linkdesk
