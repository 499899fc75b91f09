/*
 * Tests for the accessible interface of TDKTrackBar. The bar is horizontal, ranges from -10 to 10,
 * starts at -3, is named "Gain" and sits in a 200x100 window. The tests cover its role, text and
 * number values, an associated label naming the bar, the OnGetAccessibleValue handler that can
 * rewrite the value, focus state, and that the value cannot be set through accessibility.
 */
#include "effects/ui/DKTrackBar.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <memory>

namespace linkdesk {
namespace {

class DKTrackBarTest : public testing::Test {
 protected:
  DKTrackBarTest() {
    window_.resize(200, 100);
    // The bar is a child of window_ and is deleted with it; bar_ only points to it.
    bar_ = new TDKTrackBar(Qt::Horizontal, &window_);
    bar_->setGeometry(10, 20, 120, 30);
    bar_->setRange(-10, 10);
    bar_->setValue(-3);
    bar_->SetAccessibleName("Gain");
    bar_->SetAccessibleDescription("Level of the signal");
    window_.show();
  }

  QAccessibleInterface* Accessible() { return QAccessible::queryAccessibleInterface(bar_); }

  QWidget window_;
  TDKTrackBar* bar_ = nullptr;
};

TEST_F(DKTrackBarTest, AnswersAsASliderWithNameValueAndDescription) {
  QAccessibleInterface* a = Accessible();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::Slider);
  EXPECT_EQ(a->text(QAccessible::Name), "Gain");
  EXPECT_EQ(a->text(QAccessible::Value), "-3");
  EXPECT_EQ(a->text(QAccessible::Description), "Level of the signal");
  EXPECT_EQ(a->childCount(), 0);
  // The accessible rectangle is given in screen coordinates.
  EXPECT_EQ(a->rect(), QRect(bar_->mapToGlobal(QPoint(0, 0)), bar_->size()));
  EXPECT_EQ(a->parent(), QAccessible::queryAccessibleInterface(&window_));
  ASSERT_NE(a->valueInterface(), nullptr);
  EXPECT_EQ(a->valueInterface()->currentValue().toDouble(), -3.0);
}

TEST_F(DKTrackBarTest, AssociatedLabelNamesTheBarWhileItLives) {
  auto label = std::make_unique<QLabel>("Threshold", &window_);
  bar_->SetAssociateLabel(label.get());
  EXPECT_EQ(Accessible()->text(QAccessible::Name), "Threshold");
  label->setText("Ratio");
  EXPECT_EQ(Accessible()->text(QAccessible::Name), "Ratio");
  // Once the label is destroyed, the name falls back to the one set with SetAccessibleName.
  label.reset();
  EXPECT_EQ(Accessible()->text(QAccessible::Name), "Gain");
}

TEST_F(DKTrackBarTest, ValueHandlerReplacesTextAndNumber) {
  int calls = 0;
  // The handler receives the default text "-3" and replaces it; negating it gives "3".
  bar_->OnGetAccessibleValue = [&](TDKTrackBar& sender, QString& value) {
    EXPECT_EQ(&sender, bar_);
    ++calls;
    value = QString::number(-value.toInt());  // a vertical bar whose top is the maximum
  };
  QAccessibleInterface* a = Accessible();
  EXPECT_EQ(a->text(QAccessible::Value), "3");
  EXPECT_GT(calls, 0);
  // The number follows the rewritten text while that text parses, while the range stays -10 to 10.
  EXPECT_EQ(a->valueInterface()->currentValue().toDouble(), 3.0);
  EXPECT_EQ(a->valueInterface()->minimumValue().toDouble(), -10.0);
  EXPECT_EQ(a->valueInterface()->maximumValue().toDouble(), 10.0);

  bar_->OnGetAccessibleValue = [](TDKTrackBar&, QString& value) { value = "loud"; };
  EXPECT_EQ(a->text(QAccessible::Value), "loud");
  // "loud" does not parse, so the number falls back to the bar's real position, -3.
  EXPECT_EQ(a->valueInterface()->currentValue().toDouble(), -3.0);
}

TEST_F(DKTrackBarTest, StateFollowsFocusAndTheValueCannotBeSetFromOutside) {
  // Focus can only be given once the window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  bar_->setFocus();
  EXPECT_TRUE(Accessible()->state().focused);
  bar_->clearFocus();
  EXPECT_FALSE(Accessible()->state().focused);

  // Setting 7 through accessibility leaves the position at -3.
  Accessible()->valueInterface()->setCurrentValue(7);
  EXPECT_EQ(bar_->value(), -3);
}

}  // namespace
}  // namespace linkdesk
