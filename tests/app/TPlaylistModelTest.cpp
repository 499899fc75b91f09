// The playlist model on its own: texts, the bold row and the row changes, under Qt's model
// checker.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QFont>
#include <QMimeData>
#include <QSignalSpy>

#include "app/TPlaylistModel.h"

namespace linkdesk::test {
namespace {

// Builds count tracks named prefix plus the number, with one-digit numbers giving forms like
// "3:03" and "12:00:03"; counts above 9 would give three-digit strings such as "3:010".
TPlaylist Tracks(int count, const std::string& prefix = "Title ") {
  TPlaylist list;
  for (int i = 1; i <= count; ++i) {
    const std::string n = std::to_string(i);
    list.push_back({prefix + n, "3:0" + n, "12:00:0" + n});
  }
  return list;
}

class PlaylistModelTest : public testing::Test {
 protected:
  TPlaylistModel model;
  // Declared after model, so the tester watches it from the start; Fatal mode aborts the test on
  // the first broken model rule.
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(PlaylistModelTest, ColumnsShowPositionStartTimeTitleAndDuration) {
  TPlaylist list = Tracks(3);
  model.ResetRows(&list);
  ASSERT_EQ(model.rowCount(), 3);
  ASSERT_EQ(model.columnCount(), 4);
  const QStringList headers{"#", "Start Time", "Track Title", "Duration"};
  for (int column = 0; column < 4; ++column)
    EXPECT_EQ(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
              headers[column]);
  // Column 0 shows the position counting from 1, so row 2 shows "3".
  EXPECT_EQ(model.index(2, 0).data().toString(), QStringLiteral("3"));
  EXPECT_EQ(model.index(2, 1).data().toString(), QStringLiteral("12:00:03"));
  EXPECT_EQ(model.index(2, 2).data().toString(), QStringLiteral("Title 3"));
  EXPECT_EQ(model.index(2, 3).data().toString(), QStringLiteral("3:03"));
  // DesignWidth returns each column's design width, in column order.
  EXPECT_EQ((std::vector<int>{TPlaylistModel::DesignWidth(0), TPlaylistModel::DesignWidth(1),
                              TPlaylistModel::DesignWidth(2), TPlaylistModel::DesignWidth(3)}),
            (std::vector<int>{60, 90, 300, 60}));
}

TEST_F(PlaylistModelTest, OnlyThePlayingRowIsBoldInEveryColumn) {
  TPlaylist list = Tracks(4);
  model.ResetRows(&list);
  struct Case {
    int position;
    int boldRow;  // -1: none
  };
  // Positions count from 1, so 3 makes row 2 bold; 0, -1 and 5 (past the four rows) make no row
  // bold.
  for (const Case& c :
       {Case{3, 2}, Case{1, 0}, Case{4, 3}, Case{0, -1}, Case{-1, -1}, Case{5, -1}}) {
    SCOPED_TRACE(c.position);
    model.SetPlayingPos(c.position);
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        const QVariant font = model.index(row, column).data(Qt::FontRole);
        // A missing font counts as not bold, so the rows that are not playing may return no font
        // at all.
        EXPECT_EQ(font.isValid() && font.value<QFont>().bold(), row == c.boldRow);
      }
    }
  }
}

TEST_F(PlaylistModelTest, APlayingPositionThatMovesRepaintsTheRowsItLeavesAndReaches) {
  TPlaylist list = Tracks(5);
  model.ResetRows(&list);
  // Each dataChanged must cover one whole row, from column 0 to the last, for FontRole only.
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  struct Case {
    int position;
    std::vector<int> rows;  // the rows reported changed, in order
  };
  // Starting from no playing track (-1), one step after the other.
  const Case steps[] = {
      {2, {1}},     // the first reply
      {4, {1, 3}},  // the old row loses the mark, the new one gains it
      {4, {}},      // unchanged: nothing to repaint
      {9, {3}},     // beyond the list: only the old row
      {0, {}},      // from no row to no row
      {5, {4}},     // the last row
      {-1, {4}},    // a failed reply clears the mark
  };
  for (const Case& step : steps) {
    SCOPED_TRACE(step.position);
    changed.clear();
    model.SetPlayingPos(step.position);
    std::vector<int> rows;
    for (const QList<QVariant>& signal : changed) {
      const QModelIndex first = signal[0].toModelIndex();
      const QModelIndex last = signal[1].toModelIndex();
      EXPECT_EQ(first.row(), last.row());
      EXPECT_EQ(first.column(), 0);
      EXPECT_EQ(last.column(), TPlaylistModel::colCount - 1);
      EXPECT_EQ(signal[2].value<QList<int>>(), QList<int>{Qt::FontRole});
      rows.push_back(first.row());
    }
    EXPECT_EQ(rows, step.rows);
  }
  // ResetRows(nullptr) leaves the model with no rows.
  model.ResetRows(nullptr);  // no rows: a position names none of them
  changed.clear();
  model.SetPlayingPos(1);
  EXPECT_EQ(changed.count(), 0);
}

TEST_F(PlaylistModelTest, BoldOnlyAddsTheWeightToTheViewsFont) {
  TPlaylist list = Tracks(1);
  model.ResetRows(&list);
  model.SetPlayingPos(1);
  QFont viewFont(QStringLiteral("DejaVu Serif"), 13);
  viewFont.setItalic(true);
  // resolve fills in everything the model's font leaves unset from the view's font, so only the
  // weight may come from the model.
  const QFont shown = model.index(0, 0).data(Qt::FontRole).value<QFont>().resolve(viewFont);
  EXPECT_TRUE(shown.bold());
  EXPECT_TRUE(shown.italic());
  EXPECT_EQ(shown.pointSize(), 13);
  EXPECT_EQ(shown.family(), viewFont.family());
}

TEST_F(PlaylistModelTest, SameCountChangesTextsInPlaceAndOtherCountResets) {
  TPlaylist first = Tracks(3);
  model.ResetRows(&first);
  // A persistent index survives an in-place change but would be invalidated by a reset.
  QPersistentModelIndex kept(model.index(1, 2));
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

  TPlaylist second = Tracks(3, "Other ");
  model.UpdateRows(&second);
  EXPECT_EQ(reset.count(), 0);
  // The in-place update is reported as one dataChanged spanning from cell (0,0) to cell (2,3).
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex(), model.index(0, 0));
  EXPECT_EQ(changed[0][1].toModelIndex(), model.index(2, 3));
  EXPECT_TRUE(kept.isValid());
  EXPECT_EQ(kept.data().toString(), QStringLiteral("Other 2"));

  TPlaylist third = Tracks(5);
  // Five rows where there were three means a reset rather than a change in place.
  model.ResetRows(&third);
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(model.rowCount(), 5);
  model.ResetRows(nullptr);  // no playlist yet, or an empty one
  EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(PlaylistModelTest, ExchangeSwapsTwoItemsAndTellsTheView) {
  TPlaylist list = Tracks(5);
  model.ResetRows(&list);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  // The swap is done in the TPlaylist passed to ResetRows, which is why the test reads list
  // directly.
  model.ExchangeRows(0, 3);
  EXPECT_EQ(list[0].Title, "Title 4");
  EXPECT_EQ(list[3].Title, "Title 1");
  EXPECT_EQ(list[1].Title, "Title 2");
  // The position column shows the row number, so swapping tracks leaves it unchanged.
  EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("1"));  // positions stay
  // One dataChanged for each of the two swapped rows.
  EXPECT_EQ(changed.count(), 2);
}

TEST_F(PlaylistModelTest, RowsAreDraggedAndDroppedAsMovesOnly) {
  TPlaylist list = Tracks(2);
  model.ResetRows(&list);
  EXPECT_EQ(model.supportedDragActions(), Qt::MoveAction);
  EXPECT_EQ(model.supportedDropActions(), Qt::MoveAction);
  EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsDragEnabled);
  EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsDropEnabled);
  // Two cells of the same row are encoded once, as that row's number.
  std::unique_ptr<QMimeData> mime(model.mimeData({model.index(1, 0), model.index(1, 2)}));
  ASSERT_NE(mime, nullptr);
  EXPECT_EQ(mime->data(model.mimeTypes().first()), QByteArray("1"));
  // Its own rows may come back as a move; nothing else, not even another model's rows.
  EXPECT_TRUE(model.canDropMimeData(mime.get(), Qt::MoveAction, -1, -1, {}));
  EXPECT_FALSE(model.canDropMimeData(mime.get(), Qt::CopyAction, -1, -1, {}));
  TPlaylistModel other;
  other.ResetRows(&list);
  std::unique_ptr<QMimeData> foreign(other.mimeData({other.index(1, 0)}));
  // Another model's rows are refused even when they come from the same list.
  EXPECT_FALSE(model.canDropMimeData(foreign.get(), Qt::MoveAction, -1, -1, {}));
  QMimeData text;
  text.setText(QStringLiteral("1"));
  EXPECT_FALSE(model.canDropMimeData(&text, Qt::MoveAction, -1, -1, {}));
}

}  // namespace
}  // namespace linkdesk::test
