// The main window against a real station simulator: first start, refresh, the bold row, and at
// most one request of each kind in flight.
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "MainFrmFixture.h"
#include "app/TElidedLabel.h"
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
    const char* toolTip;  // the hint and the button's key, if it has one
  };
  const Button buttons[] = {{"btRecord", "Record voice track", "Record voice track (Ctrl+R)"},
                            {"btInsert", "Insert voice track", "Insert voice track (Ctrl+I)"},
                            {"btDelete", "Delete track", "Delete track (Del)"},
                            {"btDSP", "Microphone effects", "Microphone effects"},
                            {"btSettings", "Settings", "Settings"}};
  int left = -1;
  for (const Button& expected : buttons) {
    SCOPED_TRACE(expected.name);
    auto* button = window.findChild<QToolButton*>(QString::fromLatin1(expected.name));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QString::fromLatin1(expected.toolTip));
    EXPECT_EQ(button->accessibleName(), QString::fromLatin1(expected.hint));
    EXPECT_EQ(button->size(), QSize(40, 38));
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_GT(button->x(), left);  // in this order, left to right
    left = button->x();
  }
}

TEST_F(MainFrmRefreshTest, ALongErrorIsElidedAndNeverResizesTheWindow) {
  // An error page of several lines, far wider than the window.
  std::string page = "<html>\n<body>Service unavailable:";
  for (int i = 0; i < 40; ++i) page += " the station is restarting";
  page += "\n</body>\n</html>";
  LocalHttpServer server([&page](httplib::Server& routes) {
    routes.Get("/", [&page](const httplib::Request&, httplib::Response& response) {
      response.status = 503;
      response.set_content(page, "text/html");
    });
  });
  WriteSettings(server.Port());
  TMainFrm& window = Open(50);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QSize designed = window.size();
  ASSERT_TRUE(WaitUntil([&] { return !StatusText().isEmpty(); }));
  QCoreApplication::processEvents();  // any layout the text set off

  EXPECT_EQ(window.size(), designed);
  EXPECT_LE(window.minimumSizeHint().width(), designed.width());
  const QString whole =
      QStringLiteral("The station answered: ") + QString::fromStdString(page) + QLatin1Char('.');
  EXPECT_EQ(StatusText(), whole);
  EXPECT_EQ(StatusPanel().toolTip(), whole);
  EXPECT_EQ(StatusPanel().accessibleDescription(), whole);
  const QString shown = StatusPanel().text();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("The station answered: <html> <body>Service")))
      << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QLatin1Char('\n')));

  window.resize(designed.width() + 200, designed.height());
  QCoreApplication::processEvents();
  EXPECT_GT(StatusPanel().text().size(), shown.size());  // more room, more text
  window.resize(designed);  // and the longer text does not keep the window from shrinking back
  QCoreApplication::processEvents();
  EXPECT_EQ(window.size(), designed);
  EXPECT_EQ(StatusPanel().text(), shown);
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
  const int rowHeight =
      QFontMetrics(View().font()).size(0, QStringLiteral("Cy")).height() + ScaleForDPI(8);
  EXPECT_EQ(View().visualRect(Model().index(5, 0)).height(), rowHeight);
}

TEST_F(MainFrmRefreshTest, ThePlayingRowIsBoldWithTheRepliesToTheShowWithoutATick) {
  StartSimulator(5);
  Open();
  Timer().stop();  // no tick comes: the show alone asks for the list and the playing position
  ASSERT_TRUE(WaitUntil(
      [&] { return Model().rowCount() == 5 && Model().index(0, 0).data(Qt::FontRole).isValid(); }));
  EXPECT_TRUE(Model().index(0, TPlaylistModel::colTitle).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(SimRequests("playbackinfo"), 1);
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

// "Track <first>" ... "Track <last>", leaving out the numbers in except.
std::vector<std::string> TrackTitles(int first, int last, std::initializer_list<int> except = {}) {
  std::vector<std::string> titles;
  for (int i = first; i <= last; ++i) {
    if (std::find(except.begin(), except.end(), i) != except.end()) continue;
    titles.push_back("Track " + std::to_string(i));
  }
  return titles;
}

TEST_F(MainFrmRefreshTest, TheSelectionFollowsItsTracksWhenOthersComeAndGo) {
  ScriptedStation station;
  station.SetTracks(TrackTitles(1, 60));
  WriteSettings(station.Port());
  Open(50);
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 60; }));
  for (int row : {30, 32})
    View().selectionModel()->select(Model().index(row, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
  View().selectionModel()->setCurrentIndex(Model().index(32, 0), QItemSelectionModel::NoUpdate);
  View().verticalScrollBar()->setValue(25);
  QPersistentModelIndex kept(Model().index(0, 0));

  // The played track leaves at the top and one is added at the end: as many rows as before,
  // so they stay, and the selection moves up with its tracks.
  station.SetTracks(TrackTitles(2, 61));
  ASSERT_TRUE(WaitUntil(
      [&] { return CellText(59, TPlaylistModel::colTitle) == QStringLiteral("Track 61"); }));
  EXPECT_EQ(View().SelectedRows(), (QList<int>{29, 31}));
  EXPECT_EQ(View().currentIndex().row(), 31);
  EXPECT_EQ(CellText(29, TPlaylistModel::colTitle), QStringLiteral("Track 31"));
  EXPECT_TRUE(kept.isValid());  // no rebuild
  EXPECT_EQ(View().verticalScrollBar()->value(), 25);

  // Another user deletes a track above and one of the selected: the rows are built anew, the
  // track that is left stays selected, the one that is gone leaves no selection behind.
  station.SetTracks(TrackTitles(2, 61, {10, 33}));
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 58; }));
  EXPECT_EQ(View().SelectedRows(), (QList<int>{28}));
  EXPECT_EQ(CellText(28, TPlaylistModel::colTitle), QStringLiteral("Track 31"));
  EXPECT_EQ(View().verticalScrollBar()->value(), 25);
  const int seen = station.Requests("getplaylist2");
  ASSERT_TRUE(WaitUntil([&] { return station.Requests("getplaylist2") >= seen + 2; }));
  EXPECT_EQ(View().SelectedRows(), (QList<int>{28}));  // and stays there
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
