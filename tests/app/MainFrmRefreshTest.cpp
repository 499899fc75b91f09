// The main window against a real station simulator: first start, refresh, the bold row, and at
// most one request of each kind in flight.
#include <QHeaderView>
#include <QScrollBar>
#include <QApplication>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "MainFrmFixture.h"
#include "app/TPlaylistModel.h"
#include "app/TVirtualTreePlaylist.h"
#include "util/ui/DpiScaling.h"

namespace linkdesk::test {
namespace {

using MainFrmRefreshTest = MainFrmFixture;

TEST_F(MainFrmRefreshTest, FirstStartWithoutSettingsAsksForThem) {
  TMainFrm& window = Open();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Linkdesk"));
  EXPECT_EQ(window.size(), QSize(624, 435));
  EXPECT_TRUE(WaitUntil([&] { return !StatusText().isEmpty(); }));
  EXPECT_EQ(StatusText(), QStringLiteral("Connection not configured. Please open Settings."));
  EXPECT_EQ(Model().rowCount(), 0);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(QApplication::focusWidget(), &View());
  EXPECT_EQ(View().accessibleName(), QStringLiteral("Playlist"));

  struct Button {
    const char* name;
    const char* hint;
  };
  const Button buttons[] = {{"btRecord", "Record voice track"}, {"btInsert", "Insert voice track"},
                            {"btDelete", "Delete track"},       {"btDSP", "Settings"},
                            {"btSettings", "Settings"}};
  int left = -1;
  for (const Button& expected : buttons) {
    SCOPED_TRACE(expected.name);
    auto* button = window.findChild<QToolButton*>(QString::fromLatin1(expected.name));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QString::fromLatin1(expected.hint));
    EXPECT_EQ(button->size(), QSize(40, 38));
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_GT(button->x(), left);  // in this order, left to right
    left = button->x();
  }
}

TEST_F(MainFrmRefreshTest, SettingsOpenAModalDialogAndWriteNoSettingsFile) {
  Open();
  QString caption;
  QTimer::singleShot(0, [&caption] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return;
    caption = dialog->windowTitle();
    dialog->close();
  });
  Click("btSettings");
  EXPECT_EQ(caption, QStringLiteral("Settings"));
  EXPECT_FALSE(std::filesystem::exists(folder.File("settings.ini")));
}

TEST_F(MainFrmRefreshTest, ShowsThePlaylistWithThePlayingRowBold) {
  StartSimulator(20);
  Open(50);
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 20; }));
  EXPECT_EQ(CellText(0, TPlaylistModel::colPosition), QStringLiteral("1"));
  EXPECT_EQ(CellText(19, TPlaylistModel::colPosition), QStringLiteral("20"));
  EXPECT_EQ(CellText(4, TPlaylistModel::colTitle), QStringLiteral("Track 5"));
  EXPECT_EQ(CellText(4, TPlaylistModel::colDuration), QStringLiteral("60:00"));
  EXPECT_FALSE(CellText(0, TPlaylistModel::colStartTime).isEmpty());
  // The simulator plays its first track; the bold mark comes with the first playback reply.
  ASSERT_TRUE(WaitUntil([&] { return Model().index(0, 0).data(Qt::FontRole).isValid(); }));
  for (int column = 0; column < TPlaylistModel::colCount; ++column)
    EXPECT_TRUE(Model().index(0, column).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(Model().index(1, 0).data(Qt::FontRole).isValid());
  EXPECT_TRUE(StatusText().isEmpty());
  EXPECT_EQ(View().header()->height(), TVirtualTreePlaylist::kHeaderHeight);
  EXPECT_EQ(View().header()->sectionSize(TPlaylistModel::colTitle), 300);
  const int rowHeight = QFontMetrics(View().font()).size(0, QStringLiteral("Cy")).height() + ScaleForDPI(8);
  EXPECT_EQ(View().visualRect(Model().index(5, 0)).height(), rowHeight);
}

TEST_F(MainFrmRefreshTest, RefreshWithTheSameCountKeepsSelectionFocusAndScroll) {
  StartSimulator(60);
  Open(50);
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 60; }));
  View().selectionModel()->select(Model().index(30, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
  View().selectionModel()->select(Model().index(32, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
  View().selectionModel()->setCurrentIndex(Model().index(32, 0), QItemSelectionModel::NoUpdate);
  View().verticalScrollBar()->setValue(25);
  QPersistentModelIndex current(View().currentIndex());

  ASSERT_TRUE(WaitForFreshPlaylist());
  EXPECT_EQ(View().SelectedRows(), (QList<int>{30, 32}));
  EXPECT_EQ(View().currentIndex().row(), 32);
  EXPECT_TRUE(current.isValid());  // no reset happened
  EXPECT_EQ(View().verticalScrollBar()->value(), 25);
}

TEST_F(MainFrmRefreshTest, RefreshWithAnotherCountKeepsTheScrollOffset) {
  StartSimulator(60);
  Open(50);
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 60; }));
  View().verticalScrollBar()->setValue(20);
  View().selectionModel()->select(Model().index(25, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
  Click("btDelete");
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 59; }));
  EXPECT_EQ(View().verticalScrollBar()->value(), 20);
  EXPECT_TRUE(View().SelectedRows().isEmpty());
  EXPECT_EQ(CellText(25, TPlaylistModel::colTitle), QStringLiteral("Track 27"));
  EXPECT_EQ(CellText(58, TPlaylistModel::colPosition), QStringLiteral("59"));
}

TEST_F(MainFrmRefreshTest, TicksStartNoSecondRequestOfAKindInFlight) {
  HoldingServer server;
  WriteSettings(server.Port());
  Open(20);
  // The first tick starts the playback request beside the playlist request of the show.
  ASSERT_TRUE(WaitUntil([&] {
    return server.Requests("getplaylist2") == 1 && server.Requests("playbackinfo") == 1;
  }));
  int ticks = 0;
  QObject::connect(&Timer(), &QTimer::timeout, [&ticks] { ++ticks; });
  ASSERT_TRUE(WaitUntil([&] { return ticks >= 10; }));
  EXPECT_EQ(server.Requests("getplaylist2"), 1);
  EXPECT_EQ(server.Requests("playbackinfo"), 1);
}

}  // namespace
}  // namespace linkdesk::test
