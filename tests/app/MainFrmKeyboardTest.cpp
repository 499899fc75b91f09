// The main window from the keyboard: each command's key, the focus order, and a name for every
// control that assistive technology reads out.
#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "MainFrmFixture.h"
#include "app/TPlaylistModel.h"
#include "app/TVirtualTreePlaylist.h"

namespace linkdesk::test {
namespace {

class MainFrmKeyboardTest : public MainFrmFixture {
 protected:
  // Opens the window against station and waits until it shows count tracks and is active, so
  // that its keys reach it.
  void OpenOn(ScriptedStation& station, int count, int refreshMs = 50) {
    WriteSettings(station.Port());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Open(refreshMs)));
    ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == count; }));
  }

  // A key pressed in the playlist, where the focus is.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&View(), key, modifiers);
  }

  QStringList Titles() const {
    QStringList titles;
    for (int row = 0; row < Model().rowCount(); ++row)
      titles.append(CellText(row, TPlaylistModel::colTitle));
    return titles;
  }

  // Whether row is wholly inside the visible part of the playlist.
  bool RowVisible(int row) const {
    return View().viewport()->rect().contains(View().visualRect(Model().index(row, 0)));
  }
};

TEST_F(MainFrmKeyboardTest, DeleteKeyDeletesTheSelectedTrackLikeTheButton) {
  OpenWithTracks(5);
  ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
  SelectRows({3, 2});
  Press(Qt::Key_Delete);
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 4; }));
  EXPECT_EQ(Titles(), (QStringList{"Track 1", "Track 2", "Track 4", "Track 5"}));
  SelectRows({});
  Press(Qt::Key_Delete);  // nothing selected: nothing sent
  ASSERT_TRUE(WaitForFreshPlaylist());
  EXPECT_EQ(SimRequests("delete"), 1);
}

TEST_F(MainFrmKeyboardTest, AltUpAndDownMoveTheSelectedTrackByOneButNotPastTheEnds) {
  OpenWithTracks(4);
  ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
  // Keys that move nothing: at the ends, with no track or with two tracks selected.
  struct Still {
    std::initializer_list<int> selected;
    Qt::Key key;
  };
  for (const Still& still : {Still{{0}, Qt::Key_Up}, Still{{3}, Qt::Key_Down},
                             Still{{}, Qt::Key_Down}, Still{{1, 2}, Qt::Key_Up}}) {
    SelectRows(still.selected);
    Press(still.key, Qt::AltModifier);
  }
  ASSERT_TRUE(WaitForFreshPlaylist());
  EXPECT_EQ(SimRequests("move"), 0);
  EXPECT_EQ(Titles(), (QStringList{"Track 1", "Track 2", "Track 3", "Track 4"}));

  struct Move {
    int row;
    Qt::Key key;
    int to;
    QStringList titles;  // at once on screen, and after the server has moved it
  };
  const Move moves[] = {
      {1, Qt::Key_Down, 2, {"Track 1", "Track 3", "Track 2", "Track 4"}},
      {3, Qt::Key_Up, 2, {"Track 1", "Track 3", "Track 4", "Track 2"}},
  };
  int sent = 0;
  for (const Move& move : moves) {
    SCOPED_TRACE(move.row);
    SelectRows({move.row});
    Press(move.key, Qt::AltModifier);
    EXPECT_EQ(Titles(), move.titles);
    EXPECT_EQ(View().SelectedRows(), QList<int>{move.to});
    EXPECT_EQ(View().currentIndex().row(), move.to);
    ASSERT_TRUE(WaitUntil([&] { return SimRequests("move") == sent + 1; }));
    ++sent;
    ASSERT_TRUE(WaitForFreshPlaylist());
    EXPECT_EQ(Titles(), move.titles);
    EXPECT_EQ(View().SelectedRows(), QList<int>{move.to});
  }
}

TEST_F(MainFrmKeyboardTest, CtrlIInsertsAfterTheSelectedTrackAndCtrlRStartsTheRecorder) {
  OpenWithTracks(3);
  ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
  WriteFile(folder.File("voice.flac"), MinimalFlac(9));
  chosenFile = folder.File("voice.flac");
  SelectRows({0});
  Press(Qt::Key_I, Qt::ControlModifier);
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 4; }));
  EXPECT_EQ(CellText(1, TPlaylistModel::colDuration), QStringLiteral("0:09"));

#ifdef _WIN32
  // The stand-in for the station's recorder notes each argument followed by "|".
  const std::string recorder = folder.File("takebooth.exe");
  std::filesystem::copy_file(LINKDESK_RECORDER_STAND_IN, recorder);
  const std::string arguments = "-linkdesk|";
#else
  const std::string recorder = folder.File("takebooth");
  WriteFile(recorder, "#!/bin/sh\nprintf '%s' \"$@\" > \"$0.args\"\n");
  std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
  const std::string arguments = "-linkdesk";
#endif
  Press(Qt::Key_R, Qt::ControlModifier);
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(recorder + ".args"); }));
  EXPECT_TRUE(WaitUntil([&] { return ReadFile(recorder + ".args") == arguments; }));
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MainFrmKeyboardTest, F5RefreshesTheListAndThePlayingTrackAtOnce) {
  ScriptedStation station;
  station.SetTracks({"A", "B", "C"});
  // No tick at all: a refresh in flight when the key is pressed takes the key's place, and its
  // answer may be older than the change below. The first show's two answers are awaited.
  OpenOn(station, 3, 3600 * 1000);
  Timer().stop();  // from here on only the key asks
  ASSERT_TRUE(WaitUntil([&] { return Model().index(0, 0).data(Qt::FontRole).isValid(); }));
  station.SetTracks({"A", "B", "C", "D"});
  station.SetPlayingPos(2);
  Press(Qt::Key_F5);
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 4; }));
  EXPECT_TRUE(WaitUntil([&] { return Model().index(1, 0).data(Qt::FontRole).isValid(); }));
  EXPECT_FALSE(Model().index(0, 0).data(Qt::FontRole).isValid());
}

TEST_F(MainFrmKeyboardTest, CtrlJSelectsThePlayingTrackAndScrollsItNearTheTop) {
  ScriptedStation station;
  std::vector<std::string> titles;
  for (int i = 1; i <= 300; ++i) titles.push_back("Track " + std::to_string(i));
  station.SetTracks(titles);
  station.SetPlayingPos(150);
  OpenOn(station, 300);
  ASSERT_TRUE(WaitUntil([&] { return Model().index(149, 0).data(Qt::FontRole).isValid(); }));
  SelectRows({2, 4});
  ASSERT_FALSE(RowVisible(149));
  // Pressed on the tool bar, the key brings the focus back to the playlist.
  frm->findChild<QToolButton*>(QStringLiteral("btSettings"))->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_J, Qt::ControlModifier);
  EXPECT_EQ(View().SelectedRows(), QList<int>{149});
  EXPECT_EQ(View().currentIndex().row(), 149);
  EXPECT_EQ(QApplication::focusWidget(), &View());
  // The track before it at the top, then the playing one, then as many following as fit.
  const QRect playing = View().visualRect(Model().index(149, 0));
  EXPECT_EQ(View().visualRect(Model().index(148, 0)).top(), 0);
  EXPECT_EQ(playing.top(), playing.height());
  EXPECT_TRUE(RowVisible(149));
  EXPECT_TRUE(RowVisible(152));

  // At the end of the list the view goes no further than its last row.
  station.SetPlayingPos(300);
  ASSERT_TRUE(WaitUntil([&] { return Model().index(299, 0).data(Qt::FontRole).isValid(); }));
  Press(Qt::Key_J, Qt::ControlModifier);
  EXPECT_EQ(View().SelectedRows(), QList<int>{299});
  EXPECT_TRUE(RowVisible(299));
  EXPECT_EQ(View().verticalScrollBar()->value(), View().verticalScrollBar()->maximum());

  // No playing track known: the key leaves the selection and the scroll position alone.
  station.SetPlayingPos(0);
  ASSERT_TRUE(WaitUntil([&] { return !Model().index(299, 0).data(Qt::FontRole).isValid(); }));
  View().verticalScrollBar()->setValue(0);
  SelectRows({3});
  Press(Qt::Key_J, Qt::ControlModifier);
  EXPECT_EQ(View().SelectedRows(), QList<int>{3});
  EXPECT_EQ(View().verticalScrollBar()->value(), 0);
}

TEST_F(MainFrmKeyboardTest, TabGoesFromThePlaylistAlongTheToolBarAndBack) {
  ScriptedStation station;
  station.SetTracks({"A"});
  OpenOn(station, 1);
  ASSERT_EQ(QApplication::focusWidget(), &View());
  for (const char* name : {"btRecord", "btInsert", "btDelete", "btDSP", "btSettings"}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &View());
}

TEST_F(MainFrmKeyboardTest, EveryControlHasAnAccessibleName) {
  ScriptedStation station;
  station.SetTracks({"A", "B"});
  OpenOn(station, 2);
  // Controls: what takes the focus, and whatever the status bar shows.
  auto* statusBar = frm->findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
  int controls = 0;
  for (QWidget* widget : frm->findChildren<QWidget*>()) {
    if (!widget->isVisible()) continue;
    const bool inStatusBar = widget->parentWidget() == statusBar;
    if (widget->focusPolicy() == Qt::NoFocus && !inStatusBar) continue;
    SCOPED_TRACE(widget->metaObject()->className());
    SCOPED_TRACE(widget->objectName().toStdString());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(accessible, nullptr);
    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
    ++controls;
  }
  EXPECT_GE(controls, 7);  // the playlist, five buttons and the status text at least
  // The keys without a button to name them in a tool-tip are told with the playlist.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&View())->text(QAccessible::Description),
            QStringLiteral("Alt+Up, Alt+Down: move the selected track. Ctrl+J: go to the playing "
                           "track. F5: refresh now."));
}

}  // namespace
}  // namespace linkdesk::test
