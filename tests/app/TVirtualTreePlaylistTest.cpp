// The playlist view's mouse rules, with a model and no server.
#include <gtest/gtest.h>

#include <QTest>

#include "app/TLinkdeskApplication.h"
#include "app/TPlaylistModel.h"
#include "app/TVirtualTreePlaylist.h"
#include "support/MessageBoxRecorder.h"
#include "util/MessageBox.h"

namespace linkdesk::test {
namespace {

class PlaylistViewTest : public testing::Test {
 protected:
  PlaylistViewTest() {
    for (int i = 1; i <= 5; ++i) list.push_back({"Title", "1:00", "12:00:00"});
    model.ResetRows(&list);
    view.setModel(&model);
    view.resize(400, 400);  // room below the rows
    view.show();
  }

  void ClickRow(int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(view.viewport(), button, modifiers,
                      view.visualRect(model.index(row, 1)).center());
  }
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
  EXPECT_EQ(view.selectionModel()->selectedIndexes().size(), 2 * TPlaylistModel::colCount);
  ClickBelowRows(Qt::ControlModifier);
  ClickBelowRows(Qt::AltModifier);
  EXPECT_EQ(view.SelectedRows(), (QList<int>{1, 3}));
  ClickBelowRows();
  EXPECT_TRUE(view.SelectedRows().isEmpty());
  ClickRow(2, Qt::RightButton);
  EXPECT_EQ(view.SelectedRows(), (QList<int>{2}));
}

TEST(UnhandledExceptionTest, ShowsTheExceptionsTextInAnErrorBox) {
  MessageBoxRecorder boxes;
  try {
    throw std::runtime_error("disk on fire");
  } catch (...) {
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
  EXPECT_EQ(boxes.Boxes()[1].text, "Unknown exception");
}

}  // namespace
}  // namespace linkdesk::test
