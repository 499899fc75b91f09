/*
 * Drives a shown TWaveformView over a four-second take with a start and an end trim mark, using
 * keys, the accessibility interface and mouse presses. SetUp gives the view its peak summary, rate
 * and marks, waits until the window is exposed, and finds the two TTrimMarkHandle children by
 * object name. Every test therefore starts with the marks at 0.85 s and 3.25 s and can send input
 * to either handle.
 */
#include "recorder/ui/WaveformView.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <vector>

#include "recorder/ui/TrimMarkHandle.h"

namespace linkdesk {
namespace {

// Frames per second. Every mark is a frame count, so 480 frames are 10 ms and 4800 are 100 ms.
constexpr uint32_t kRate = 48000;

// Four seconds of a take: silence, then two seconds at half scale, then silence.
TPeakSummary FourSeconds() {
  std::vector<float> samples(4 * kRate, 0.0f);
  // Samples 48000 to 143999 alternate between 0.5 and -0.5, while the first and last second stay
  // zero.
  for (uint32_t i = kRate; i < 3 * kRate; ++i) samples[i] = i % 2 == 0 ? 0.5f : -0.5f;
  TPeakSummary summary;
  summary.Restart(samples.size());
  summary.Add(samples.data(), static_cast<uint32_t>(samples.size()), 1);
  return summary;
}

class WaveformViewTest : public testing::Test {
 protected:
  void SetUp() override {
    view_.resize(800, 140);
    // 40800 and 156000 frames are 0.85 s and 3.25 s, the values the accessibility test reads back.
    view_.SetTake(&summary_, kRate, {40800, 156000});
    view_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
    start_ = view_.findChild<TTrimMarkHandle*>(QStringLiteral("sbTrimStart"));
    end_ = view_.findChild<TTrimMarkHandle*>(QStringLiteral("sbTrimEnd"));
    ASSERT_NE(start_, nullptr);
    ASSERT_NE(end_, nullptr);
  }

  TPeakSummary summary_ = FourSeconds();
  TWaveformView view_;
  TTrimMarkHandle* start_ = nullptr;
  TTrimMarkHandle* end_ = nullptr;
};

TEST_F(WaveformViewTest, KeysMoveTheMarksAndTabGoesFromOneToTheOther) {
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    TTrimMarks marks;  // after the key
  };
  // Each step follows from the one before. Right from 40800 adds 480, giving 41280. End on the end
  // mark goes to 192000, the take's 4 s. Home on it stops at 45600 + 480. End on the start mark
  // gives 46080 - 480 = 45600, where the mark already is.
  const Step steps[] = {
      {Qt::Key_Right, Qt::NoModifier, {41280, 156000}},      // +10 ms
      {Qt::Key_Right, Qt::ShiftModifier, {46080, 156000}},   // +100 ms
      {Qt::Key_Left, Qt::NoModifier, {45600, 156000}},       // -10 ms
      {Qt::Key_Tab, Qt::NoModifier, {45600, 156000}},        // to the end mark
      {Qt::Key_Left, Qt::ShiftModifier, {45600, 151200}},    // -100 ms
      {Qt::Key_End, Qt::NoModifier, {45600, 192000}},        // the take's end
      {Qt::Key_Right, Qt::NoModifier, {45600, 192000}},      // not beyond it
      {Qt::Key_Home, Qt::NoModifier, {45600, 46080}},        // 10 ms after the start mark
      {Qt::Key_Backtab, Qt::ShiftModifier, {45600, 46080}},  // back to the start mark
      {Qt::Key_End, Qt::NoModifier, {45600, 46080}},         // 10 ms before the end mark
  };
  start_->setFocus();
  int changes = 0;
  QObject::connect(&view_, &TWaveformView::MarksChanged, [&] { ++changes; });
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "key " << step.key);
    QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
    EXPECT_EQ(view_.Marks(), step.marks);
  }
  // Only the six steps whose marks differ from the step before emit MarksChanged. Tab, Backtab and
  // the keys that meet a limit don't.
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(QApplication::focusWidget(), start_);
}

TEST_F(WaveformViewTest, MarksReadAsTimeSlidersThroughTheAccessibilityInterface) {
  QAccessibleInterface* start = QAccessible::queryAccessibleInterface(start_);
  QAccessibleInterface* end = QAccessible::queryAccessibleInterface(end_);
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(start->role(), QAccessible::Slider);
  EXPECT_EQ(start->text(QAccessible::Name), "Trim start");
  EXPECT_EQ(start->text(QAccessible::Value), "0:00.85");
  EXPECT_EQ(end->text(QAccessible::Name), "Trim end");
  EXPECT_EQ(end->text(QAccessible::Value), "0:03.25");
  QAccessibleValueInterface* value = start->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), 0.85);
  EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), 0.0);
  // The start mark's maximum is the end mark's 3.25 s less one 10 ms step, so the start mark can't
  // reach the end mark.
  EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), 3.24);
  EXPECT_DOUBLE_EQ(value->minimumStepSize().toDouble(), 0.01);

  // A screen reader may set the value too; the text follows.
  value->setCurrentValue(1.5);
  // 1.5 s times 48000 is 72000 frames.
  EXPECT_EQ(view_.Marks().Start, 72000u);
  EXPECT_EQ(start->text(QAccessible::Value), "0:01.50");
}

TEST_F(WaveformViewTest, APressOnTheWaveformMovesTheNearerMark) {
  // The waveform spans the width but for half a handle at each end: x at the take's second s.
  const int inset = start_->width() / 2;
  const auto x = [&](double s) { return inset + static_cast<int>(s / 4 * (800 - 2 * inset)); };
  // One pixel expressed in frames is the tolerance, since a press lands on a whole pixel.
  const double pixel = 4.0 * kRate / (800 - 2 * inset);
  // 0.5 s is nearer the start mark at 0.85 s than the end mark at 3.25 s, so the start mark moves
  // to 24000 and takes the focus. 3.5 s is nearer the end mark, which then moves to 168000.
  QTest::mouseClick(&view_, Qt::LeftButton, {}, QPoint(x(0.5), 50));
  EXPECT_NEAR(static_cast<double>(view_.Marks().Start), 24000, pixel);
  EXPECT_EQ(view_.Marks().End, 156000u);
  EXPECT_EQ(QApplication::focusWidget(), start_);
  QTest::mouseClick(&view_, Qt::LeftButton, {}, QPoint(x(3.5), 50));
  EXPECT_NEAR(static_cast<double>(view_.Marks().End), 168000, pixel);
  EXPECT_EQ(QApplication::focusWidget(), end_);
}

}  // namespace
}  // namespace linkdesk
