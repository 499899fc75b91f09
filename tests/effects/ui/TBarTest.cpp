/*
 * Tests TTBar's mouse callbacks on a horizontal bar with range 0 to 100, recording for each one
 * whether the slider was down when it fired.
 */
#include "effects/ui/TBar.h"

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

namespace linkdesk {
namespace {

// Each event is reported after the bar handled it, so the handler sees the bar's new state.
TEST(TBarTest, MouseEventsAreRaisedAfterTheBarHandledThem) {
  QWidget window;
  TTBar bar(Qt::Horizontal, &window);
  bar.setGeometry(0, 0, 200, 20);
  bar.setRange(0, 100);
  window.show();
  std::vector<std::string> seen;
  const auto record = [&seen](const char* what) {
    return [&seen, what](TTBar& sender, const QMouseEvent&) {
      seen.push_back(std::string(what) + (sender.isSliderDown() ? " down" : " up"));
    };
  };
  bar.OnMouseDown = record("press");
  bar.OnMouseUp = record("release");
  bar.OnMouseMove = record("move");
  bar.OnMouseRight = record("right");

  // Three pixels in from the left edge at mid height, on the handle while the value is 0.
  const QPoint handle = bar.rect().topLeft() + QPoint(3, 10);
  QTest::mousePress(&bar, Qt::LeftButton, {}, handle);
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, handle);
  QTest::mousePress(&bar, Qt::RightButton, {}, handle);
  QTest::mouseRelease(&bar, Qt::RightButton, {}, handle);
  // A left press on the handle fires with the slider down and its release with it up; the right
  // press fires OnMouseRight, and its release fires nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"press down", "release up", "right up"}));
}

}  // namespace
}  // namespace linkdesk
