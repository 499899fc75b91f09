/*
 * Tests for TDKConfirmCheckBox. A toggle by mouse or Space calls OnBeforeChange once, with allow
 * preset to true, and the box changes only if the handler leaves allow true. Changes made from
 * code never call the handler, and with no handler set the user toggles freely. The user-toggle
 * test runs once for each input way.
 */
#include "effects/ui/DKConfirmCheckBox.h"

#include <gtest/gtest.h>

#include <QTest>
#include <functional>

namespace linkdesk {
namespace {

struct ToggleCase {
  const char* name;
  std::function<void(TDKConfirmCheckBox&)> toggle;
};

class DKConfirmCheckBoxTest : public testing::TestWithParam<ToggleCase> {};

// Mouse and keyboard both ask; the answer decides whether the box changes.
TEST_P(DKConfirmCheckBoxTest, UserToggleAsksAndObeysTheAnswer) {
  TDKConfirmCheckBox box("VST plug-ins");
  box.setChecked(true);
  box.show();
  int asked = 0;
  bool answer = false;
  // The box starts checked: the first toggle is refused and the box stays checked, then the second
  // is allowed and clears it.
  box.OnBeforeChange = [&](TDKConfirmCheckBox& sender, bool& allow) {
    EXPECT_EQ(&sender, &box);
    EXPECT_TRUE(allow);
    ++asked;
    allow = answer;
  };

  GetParam().toggle(box);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(box.isChecked());

  answer = true;
  GetParam().toggle(box);
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(box.isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    Input, DKConfirmCheckBoxTest,
    testing::Values(
        ToggleCase{"Mouse", [](TDKConfirmCheckBox& b) { QTest::mouseClick(&b, Qt::LeftButton); }},
        ToggleCase{"Space", [](TDKConfirmCheckBox& b) { QTest::keyClick(&b, Qt::Key_Space); }}),
    [](const testing::TestParamInfo<ToggleCase>& info) { return info.param.name; });

TEST(DKConfirmCheckBoxCodeTest, SettingFromCodeAsksNothing) {
  TDKConfirmCheckBox box;
  int asked = 0;
  box.OnBeforeChange = [&](TDKConfirmCheckBox&, bool& allow) {
    ++asked;
    allow = false;
  };
  box.setChecked(true);
  box.setCheckState(Qt::Unchecked);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(box.isChecked());
}

TEST(DKConfirmCheckBoxCodeTest, WithoutHandlerTheUserTogglesFreely) {
  TDKConfirmCheckBox box;
  box.show();
  QTest::mouseClick(&box, Qt::LeftButton);
  EXPECT_TRUE(box.isChecked());
}

}  // namespace
}  // namespace linkdesk
