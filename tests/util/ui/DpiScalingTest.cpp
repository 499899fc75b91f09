/*
 * Checks ScaleForDPI, which scales a length by dpi/96 and rounds halves away from zero. The
 * one-argument form uses GetCurrentDPI, the primary screen's logical DPI. Also checks TDpiCache,
 * built from a clock and a monitor reader. It keeps one time stamp for all monitors and reads
 * again only once more than 30000 ms have passed since that stamp.
 */
#include "util/ui/DpiScaling.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <vector>

#include "util/ui/DpiCache.h"

namespace linkdesk {
namespace {

using namespace std::chrono_literals;
using TimePoint = std::chrono::steady_clock::time_point;

TEST(ScaleForDpiTest, ScalesFrom96DpiRoundingToTheNearest) {
  struct Case {
    int n, dpi, scaled;
  };
  // For example, 8 at 120 DPI is 8 × 120 / 96 = 10. 1 at 144 is 1.5 and rounds to 2, -3 at 144 is
  // -4.5 and rounds to -5, and 1 at 120 is 1.25 and stays 1.
  const std::vector<Case> cases = {
      {8, 96, 8},  {8, 120, 10}, {8, 144, 12},   {1, 120, 1},   {1, 144, 2},
      {3, 144, 5}, {0, 144, 0},  {-8, 144, -12}, {-3, 144, -5}, {624, 192, 1248},
  };
  for (const Case& c : cases) EXPECT_EQ(ScaleForDPI(c.n, c.dpi), c.scaled) << c.n << " @ " << c.dpi;
}

TEST(ScaleForDpiTest, CurrentDpiIsTheLogicalDpiOfTheScreen) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetCurrentDPI(), LogicalDpiOf(*screen));
  EXPECT_EQ(ScaleForDPI(8), ScaleForDPI(8, LogicalDpiOf(*screen)));
}

// A cache over a hand-driven clock and monitors with set DPIs; counts the reads.
class DpiCacheTest : public testing::Test {
 protected:
  // Monitors are told apart only by the addresses of left_ and right_; their values play no part.
  DpiCacheTest()
      : cache_([this] { return now_; },
               [this](MonitorHandle monitor) {
                 ++reads_;
                 return monitor == &left_ ? leftDpi_ : rightDpi_;
               }) {}

  TimePoint now_{};
  int reads_ = 0;
  const int left_ = 0;
  const int right_ = 0;
  int leftDpi_ = 96;
  int rightDpi_ = 144;
  TDpiCache cache_;
};

TEST_F(DpiCacheTest, ValueIsReusedFor30000MsThenReadAgain) {
  EXPECT_EQ(cache_.DpiOf(&left_), 96);
  leftDpi_ = 120;
  now_ += 30000ms;
  EXPECT_EQ(cache_.DpiOf(&left_), 96);
  EXPECT_EQ(reads_, 1);
  now_ += 1ms;
  EXPECT_EQ(cache_.DpiOf(&left_), 120);
  EXPECT_EQ(reads_, 2);
}

TEST_F(DpiCacheTest, OneStampServesTheWholeCache) {
  EXPECT_EQ(cache_.DpiOf(&left_), 96);
  now_ += 20000ms;
  // Reading a monitor not yet cached renews the one stamp, so at 40 s left is still served from
  // the cache without a third read.
  EXPECT_EQ(cache_.DpiOf(&right_), 144);  // a new monitor is read and renews the stamp
  leftDpi_ = 120;
  now_ += 20000ms;  // 40 s after left was read
  EXPECT_EQ(cache_.DpiOf(&left_), 96);
  EXPECT_EQ(cache_.DpiOf(&right_), 144);
  EXPECT_EQ(reads_, 2);
}

}  // namespace
}  // namespace linkdesk
