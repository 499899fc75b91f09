/*
 * Tests RestoreColumns and SaveColumns against a real QTreeView header. The fixture builds a
 * four-column model at widths 60, 90, 300 and 60. Shown reads the header per logical column as
 * {size, visual index, visible}, reporting -1 as the size of a hidden section. Stored reads the
 * TMyColumns back. RestoreColumns completes the collection, applies a consistent layout to the
 * header and sets treePosition to the main column; an inconsistent layout leaves the header as
 * designed.
 */
#include "config/window/ViewColumns.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>
#include <vector>

#include "config/window/ColumnLayout.h"

namespace linkdesk {
namespace {

using Column = TColumnState;

// A playlist-like view of four columns at their design widths.
class ViewColumnsTest : public testing::Test {
 protected:
  ViewColumnsTest() : model_(3, 4) {
    view_.setModel(&model_);
    // With stretching on, the last section would widen to fill the view, and Shown would not
    // report 60 for it.
    view_.header()->setStretchLastSection(false);
    const int widths[] = {60, 90, 300, 60};
    for (int i = 0; i < 4; ++i) view_.header()->resizeSection(i, widths[i]);
  }

  std::vector<Column> Shown() const {
    const QHeaderView* header = view_.header();
    std::vector<Column> shown;
    for (int i = 0; i < header->count(); ++i) {
      shown.push_back({header->isSectionHidden(i) ? -1 : header->sectionSize(i),
                       header->visualIndex(i), !header->isSectionHidden(i)});
    }
    return shown;
  }

  void Store(const std::vector<Column>& items) { StoreColumnLayout(items, columns_); }

  std::vector<Column> Stored() const {
    std::vector<Column> stored;
    for (size_t i = 0; i < columns_.Count(); ++i) {
      const TMyColumn& item = columns_.Items(i);
      stored.push_back({item.Width, item.Pos, item.Visible});
    }
    return stored;
  }

  QStandardItemModel model_;
  QTreeView view_;
  TMyColumns columns_;
};

const std::vector<Column> kDesign = {{60, 0, true}, {90, 1, true}, {300, 2, true}, {60, 3, true}};

TEST_F(ViewColumnsTest, EmptyLayoutIsCompletedAndLeavesTheViewAsDesigned) {
  RestoreColumns(&view_, columns_);
  EXPECT_EQ(Stored(), kDesign);
  EXPECT_EQ(Shown(), kDesign);
  EXPECT_EQ(view_.treePosition(), 0);
}

TEST_F(ViewColumnsTest, ReversedLayoutShowsColumnsInReverseWithTheLastAsMainColumn) {
  Store({{61, 3, true}, {91, 2, true}, {301, 1, true}, {62, 0, true}});
  RestoreColumns(&view_, columns_);
  EXPECT_EQ(Shown(),
            (std::vector<Column>{{61, 3, true}, {91, 2, true}, {301, 1, true}, {62, 0, true}}));
  // Logical column 3 sits at visual position 0, so it becomes the tree's main column.
  EXPECT_EQ(view_.treePosition(), 3);
}

TEST_F(ViewColumnsTest, MainColumnIsTheFirstVisibleInDisplayOrder) {
  Store({{61, 3, true}, {91, 2, true}, {301, 1, true}, {62, 0, false}});
  RestoreColumns(&view_, columns_);
  // Column 3 is hidden, so the first visible column in display order is column 2, at visual
  // position 1.
  EXPECT_EQ(view_.treePosition(), 2);
}

TEST_F(ViewColumnsTest, InconsistentLayoutsLeaveTheDesignLayout) {
  const std::vector<std::vector<Column>> layouts = {
      {{61, 0, true}, {91, 2, false}, {301, 2, true}, {62, 3, true}},
      {{61, 0, true}, {91, 1, false}, {301, 2, true}, {62, 3, true}, {5, 4, true}},
  };
  for (const auto& layout : layouts) {
    Store(layout);
    RestoreColumns(&view_, columns_);
    EXPECT_EQ(Shown(), kDesign);
  }
}

TEST_F(ViewColumnsTest, ShortLayoutIsCompletedWithTheMissingColumnsDesign) {
  view_.header()->hideSection(3);
  Store({{61, 2, true}, {91, 0, true}, {301, 1, true}});
  RestoreColumns(&view_, columns_);
  // The completed fourth item records width 60 even though the section was hidden beforehand,
  // together with visible false.
  EXPECT_EQ(Stored()[3], (Column{60, 3, false}));
  EXPECT_EQ(Shown(),
            (std::vector<Column>{{61, 2, true}, {91, 0, true}, {301, 1, true}, {-1, 3, false}}));
}

TEST_F(ViewColumnsTest, SavedLayoutIncludingAHiddenColumnsWidthComesBack) {
  Store({{70, 2, true}, {80, 0, false}, {310, 3, true}, {65, 1, true}});
  RestoreColumns(&view_, columns_);
  const std::vector<Column> restored = Stored();

  SaveColumns(&view_, columns_);
  EXPECT_EQ(Stored(), restored);

  QTreeView fresh;
  QStandardItemModel model(1, 4);
  fresh.setModel(&model);
  fresh.header()->setStretchLastSection(false);
  RestoreColumns(&fresh, columns_);
  fresh.header()->showSection(1);
  // The hidden column's width of 80 survives SaveColumns and a restore into a fresh view: showing
  // the section reveals 80 at display position 0.
  EXPECT_EQ(fresh.header()->sectionSize(1), 80);
  EXPECT_EQ(fresh.header()->visualIndex(1), 0);
}

}  // namespace
}  // namespace linkdesk
