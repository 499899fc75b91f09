/*
 * Tests TLBar, a slider over float values. With Prec p, each value is stored as an integer
 * position equal to the value times 10 to the p, rounded half to even. SetValue lifts values below
 * the minimum and reports them through OnValueChange. The caption and value labels live as
 * siblings beside the bar and follow its moves, parent, visibility and deletion.
 */
#include "effects/ui/LBar.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <vector>

namespace linkdesk {
namespace {

class LBarTest : public testing::Test {
 protected:
  LBarTest() {
    bar_ = new TLBar(&first_);
    bar_->setGeometry(100, 40, 200, 26);
    bar_->SetPrec(1);
    bar_->SetMinValue(1);
    bar_->SetMaxValue(20);
    bar_->SetCaption("Ratio");
    // Records every value the bar reports, in order.
    bar_->OnValueChange = [this](TLBar& sender) { reported_.push_back(sender.Value()); };
    first_.show();
  }

  static int Middle(const QWidget* w) { return w->y() + w->height() / 2; }

  QWidget first_;
  TLBar* bar_ = nullptr;
  std::vector<float> reported_;
};

TEST_F(LBarTest, LimitsAndPositionsFollowPrecRoundingHalvesToEven) {
  // With Prec 1, minimum 1 gives position 10 and maximum 20 gives 200.
  EXPECT_EQ(bar_->minimum(), 10);
  EXPECT_EQ(bar_->maximum(), 200);
  bar_->SetMaxValue(2.25f);
  // 2.25 scales to 22.5 and rounds to the even 22; 2.75 scales to 27.5 and rounds to 28.
  EXPECT_EQ(bar_->maximum(), 22);
  bar_->SetMaxValue(2.75f);
  EXPECT_EQ(bar_->maximum(), 28);
  bar_->SetPrec(0);
  EXPECT_EQ(bar_->minimum(), 1);
  // Prec 0 rescales the limits already set: 1 stays 1, and 2.75 rounds to 3.
  EXPECT_EQ(bar_->maximum(), 3);
}

TEST_F(LBarTest, SettingTheValueRaisesItToTheMinimumAndReportsTheChange) {
  bar_->SetValue(2.5f);
  EXPECT_EQ(bar_->value(), 25);
  EXPECT_EQ(bar_->ValueLabel()->text(), "2.5 ");
  EXPECT_EQ(reported_, (std::vector<float>{2.5f, 2.5f}));

  reported_.clear();
  bar_->SetValue(0.2f);
  // 0.2 is under the minimum of 1, so the value becomes 1.0 at position 10.
  EXPECT_EQ(bar_->Value(), 1.0f);
  EXPECT_EQ(bar_->value(), 10);

  reported_.clear();
  bar_->SetValue(1.0f);  // the bar does not move
  EXPECT_EQ(reported_, std::vector<float>{1.0f});

  bar_->SetShowSign(true);
  bar_->SetUnit("x");
  EXPECT_EQ(bar_->ValueLabel()->text(), "+1.0 x");
  EXPECT_EQ(bar_->GetAccessibleName(), "Ratio");
}

TEST_F(LBarTest, LabelsSitBesideTheBarAndFollowIt) {
  const auto expectPlaced = [this](int spacing) {
    QLabel* caption = bar_->CaptionLabel();
    QLabel* value = bar_->ValueLabel();
    EXPECT_EQ(caption->parentWidget(), bar_->parentWidget());
    EXPECT_EQ(value->parentWidget(), bar_->parentWidget());
    EXPECT_EQ(caption->geometry().right() + 1, bar_->x() - spacing);
    EXPECT_EQ(value->x(), bar_->geometry().right() + 1 + spacing);
    // Both labels are centred on the bar's middle, then raised by 2 pixels.
    EXPECT_EQ(caption->y(), bar_->y() + bar_->height() / 2 - caption->height() / 2 - 2);
    EXPECT_EQ(value->y(), bar_->y() + bar_->height() / 2 - value->height() / 2 - 2);
    EXPECT_TRUE(caption->isVisible());
  };
  expectPlaced(0);
  bar_->move(120, 70);
  expectPlaced(0);
  bar_->SetLabelSpacing(5);
  expectPlaced(5);

  QWidget second;
  second.show();
  bar_->setParent(&second);
  bar_->show();
  expectPlaced(5);
  bar_->hide();
  EXPECT_FALSE(bar_->CaptionLabel()->isVisible());
  EXPECT_FALSE(bar_->ValueLabel()->isVisible());
  delete bar_;
  // Deleting the bar takes its labels with it.
  EXPECT_TRUE(second.findChildren<QLabel*>().isEmpty());
}

}  // namespace
}  // namespace linkdesk
