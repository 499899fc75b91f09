// The playlist view's mouse rules, with a model and no server.
#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "app/TPlaylistModel.h"
#include "app/TVirtualTreePlaylist.h"
#include "support/MessageBoxRecorder.h"
#include "util/MessageBox.h"
#include "util/ui/QtProgram.h"

namespace linkdesk::test {
namespace {

class PlaylistViewTest : public testing::Test {
 protected:
  // Every row holds the same track, so the tests rely only on row numbers.
  explicit PlaylistViewTest(int rows = 5) {
    for (int i = 1; i <= rows; ++i) list.push_back({"Title", "1:00", "12:00:00"});
    model.ResetRows(&list);
    view.setModel(&model);
    view.resize(400, 400);  // room below the rows
    view.show();
  }

  // Clicks at the centre of the row's column 1 cell.
  void ClickRow(int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(view.viewport(), button, modifiers,
                      view.visualRect(model.index(row, 1)).center());
  }
  // 5 pixels above the viewport's bottom edge, below the last of the five rows.
  void ClickBelowRows(Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers,
                      QPoint(50, view.viewport()->height() - 5));
  }

  TPlaylist list;
  TPlaylistModel model;
  TVirtualTreePlaylist view;
};

TEST_F(PlaylistViewTest, ClicksSelectWholeRowsAndEmptySpaceClearsUnlessCtrlOrAlt) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  ClickRow(1, Qt::LeftButton);
  ClickRow(3, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(view.SelectedRows(), (QList<int>{1, 3}));
  // A selected row covers all of its columns.
  EXPECT_EQ(view.selectionModel()->selectedIndexes().size(), 2 * TPlaylistModel::colCount);
  ClickBelowRows(Qt::ControlModifier);
  ClickBelowRows(Qt::AltModifier);
  EXPECT_EQ(view.SelectedRows(), (QList<int>{1, 3}));
  ClickBelowRows();
  EXPECT_TRUE(view.SelectedRows().isEmpty());
  // A right click on a row that is not selected replaces the selection with that row.
  ClickRow(2, Qt::RightButton);
  EXPECT_EQ(view.SelectedRows(), (QList<int>{2}));
}

class LongPlaylistViewTest : public PlaylistViewTest {
 protected:
  // 200 rows, enough for the list to scroll.
  LongPlaylistViewTest() : PlaylistViewTest(200) {}
};

TEST_F(LongPlaylistViewTest, ADragNearTheBottomEdgeScrollsDownOnly) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.header()->resizeSection(2, 2000);  // wide enough to scroll sideways too
  // DragOver returning true makes the view accept the drag.
  view.DragOver = [] { return true; };
  const std::unique_ptr<QMimeData> mime(model.mimeData({model.index(0, 0)}));
  // Near the bottom-right corner, so both the bottom and the right edge are close by.
  const QPoint nearBottom(view.viewport()->width() - 2, view.viewport()->height() - 2);
  QDragEnterEvent enter(nearBottom, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view.viewport(), &enter);
  QDragMoveEvent move(nearBottom, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view.viewport(), &move);
  EXPECT_TRUE(QTest::qWaitFor([&] { return view.verticalScrollBar()->value() >= 3; }));
  // Only vertical auto-scroll happens, even though the header is wide enough to scroll sideways.
  EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
  QDragLeaveEvent leave;
  QCoreApplication::sendEvent(view.viewport(), &leave);
  const int stopped = view.verticalScrollBar()->value();
  // After the drag leaves, the scroll position must hold for 200 ms.
  QTest::qWait(200);
  EXPECT_EQ(view.verticalScrollBar()->value(), stopped);
}

TEST(UnhandledExceptionTest, ShowsTheExceptionsTextInAnErrorBox) {
  MessageBoxRecorder boxes;
  try {
    throw std::runtime_error("disk on fire");
  } catch (...) {
    // Called inside a catch block, it reads the exception currently being handled.
    ShowUnhandledException();
  }
  try {
    throw 42;
  } catch (...) {
    ShowUnhandledException();
  }
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].text, "disk on fire");
  EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
  EXPECT_EQ(boxes.Boxes()[0].flags, MB_ICONERROR);
  // An exception that is not a std::exception has no text of its own, so a fixed one is shown.
  EXPECT_EQ(boxes.Boxes()[1].text, "Unknown exception");
}

}  // namespace
}  // namespace linkdesk::test
