/*
 * Tests the logic between a stored column collection and a view. StoreColumnLayout fills a
 * TMyColumns from column states. PrepareColumnLayout completes the stored items from the view's
 * layout and returns the layout to apply, or nothing when it refuses it. MainColumnIndex picks the
 * main column from a layout. Each PrepareColumnLayout case checks two things: the returned value,
 * and what the collection holds afterwards, because completion writes into the collection even
 * when the layout is then refused.
 */
#include "config/window/ColumnLayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace linkdesk {
namespace {

std::vector<TColumnState> Items(const TMyColumns& columns) {
  std::vector<TColumnState> items;
  for (size_t i = 0; i < columns.Count(); ++i) {
    const TMyColumn& item = columns.Items(i);
    // The brace order must match TColumnState's member order (width, position, visible), because
    // the expected vectors in the cases are written in that order.
    items.push_back({item.Width, item.Pos, item.Visible});
  }
  return items;
}

// The design layout of the playlist view: four columns in index order.
const std::vector<TColumnState> kDesign = {
    {60, 0, true}, {90, 1, true}, {300, 2, true}, {60, 3, true}};

// applied is nullopt where the layout is refused; storedAfter is the collection after the call,
// which differs from stored wherever completion appended items.
struct RestoreCase {
  const char* name;
  std::vector<TColumnState> stored;
  std::vector<TColumnState> view;
  std::optional<std::vector<TColumnState>> applied;
  std::vector<TColumnState> storedAfter;
};

class PrepareColumnLayoutTest : public testing::TestWithParam<RestoreCase> {};

TEST_P(PrepareColumnLayoutTest, AppliesOnlyConsistentLayouts) {
  const RestoreCase& c = GetParam();
  TMyColumns columns;
  StoreColumnLayout(c.stored, columns);
  EXPECT_EQ(PrepareColumnLayout(columns, c.view), c.applied);
  EXPECT_EQ(Items(columns), c.storedAfter);
}

// Cases are accepted when the positions cover 0..n-1 once over the view's column count: a repeated
// 2, a -1, or a 4 among four columns give nullopt, while 3,2,1,0 passes. Items missing at the end
// are copied from the view with their own index as Pos; for example, a view entry {10,3,false} at
// index 0 becomes {10,0,false}. Items beyond the column count stay stored, but the layout is then
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrepareColumnLayoutTest,
    testing::Values(
        RestoreCase{
            "EmptyIsCompletedFromTheViewAndAppliedUnchanged", {}, kDesign, kDesign, kDesign},
        RestoreCase{"CompletionTakesWidthAndVisibilityButItsOwnIndexAsPos",
                    {},
                    {{10, 3, false}, {20, 2, true}},
                    {{{10, 0, false}, {20, 1, true}}},
                    {{10, 0, false}, {20, 1, true}}},
        RestoreCase{"RepeatedPositionIsNotApplied",
                    {{61, 0, true}, {91, 2, true}, {301, 2, true}, {61, 3, true}},
                    kDesign,
                    std::nullopt,
                    {{61, 0, true}, {91, 2, true}, {301, 2, true}, {61, 3, true}}},
        RestoreCase{"ReversedPositionsAreApplied",
                    {{61, 3, true}, {91, 2, false}, {301, 1, true}, {61, 0, true}},
                    kDesign,
                    {{{61, 3, true}, {91, 2, false}, {301, 1, true}, {61, 0, true}}},
                    {{61, 3, true}, {91, 2, false}, {301, 1, true}, {61, 0, true}}},
        RestoreCase{"ThreeItemsForFourColumnsGetTheFourthFromTheView",
                    {{70, 1, true}, {80, 0, false}, {310, 2, true}},
                    {{60, 0, true}, {90, 1, true}, {300, 2, true}, {55, 3, false}},
                    {{{70, 1, true}, {80, 0, false}, {310, 2, true}, {55, 3, false}}},
                    {{70, 1, true}, {80, 0, false}, {310, 2, true}, {55, 3, false}}},
        RestoreCase{"CompletionIsKeptWhenTheLayoutIsThenRefused",
                    {{70, 2, true}, {80, 2, true}},
                    {{60, 0, true}, {90, 1, true}, {300, 2, true}},
                    std::nullopt,
                    {{70, 2, true}, {80, 2, true}, {300, 2, true}}},
        RestoreCase{"MoreItemsThanColumnsAreIgnoredAndKept",
                    {{61, 0, true}, {91, 1, true}, {301, 2, true}, {61, 3, true}, {5, 4, true}},
                    kDesign,
                    std::nullopt,
                    {{61, 0, true}, {91, 1, true}, {301, 2, true}, {61, 3, true}, {5, 4, true}}},
        RestoreCase{"UnsetPositionIsNotApplied",
                    {{61, -1, true}, {91, 1, true}, {301, 2, true}, {61, 3, true}},
                    kDesign,
                    std::nullopt,
                    {{61, -1, true}, {91, 1, true}, {301, 2, true}, {61, 3, true}}},
        RestoreCase{"PositionPastTheLastIsNotApplied",
                    {{61, 0, true}, {91, 1, true}, {301, 2, true}, {61, 4, true}},
                    kDesign,
                    std::nullopt,
                    {{61, 0, true}, {91, 1, true}, {301, 2, true}, {61, 4, true}}}),
    [](const testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

// Storing replaces rather than merges: after four items and then two, only the two remain, with no
// stale third or fourth item.
TEST(StoreColumnLayoutTest, ReplacesWhateverTheCollectionHeld) {
  TMyColumns columns;
  StoreColumnLayout(kDesign, columns);
  const std::vector<TColumnState> moved = {{5, 1, false}, {6, 0, true}};
  StoreColumnLayout(moved, columns);
  EXPECT_EQ(Items(columns), moved);
}

// The result is the column index of the visible item with the lowest Pos. Reversed positions make
// column 3 main, since its Pos is 0. Hiding column 3 moves the choice to column 2, whose Pos is 1.
// With no visible item, or no items at all, the result is 0.
TEST(MainColumnIndexTest, FirstVisibleColumnInDisplayOrderOrZero) {
  struct Case {
    std::vector<TColumnState> layout;
    size_t main;
  };
  const std::vector<Case> cases = {
      {kDesign, 0},
      {{{1, 3, true}, {1, 2, true}, {1, 1, true}, {1, 0, true}}, 3},
      {{{1, 3, true}, {1, 2, true}, {1, 1, true}, {1, 0, false}}, 2},
      {{{1, 0, false}, {1, 1, false}, {1, 2, true}, {1, 3, true}}, 2},
      {{{1, 0, false}, {1, 1, false}}, 0},
      {{}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MainColumnIndex(c.layout), c.main);
}

}  // namespace
}  // namespace linkdesk
