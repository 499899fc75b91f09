// The track commands of the main window against a real station simulator: drag-and-drop move,
// delete, insert, and how failures are shown.
#include <QMimeData>
#include <QTest>
#include <memory>
#include <mutex>

#include "MainFrmFixture.h"
#include "app/TPlaylistModel.h"
#include "app/TVirtualTreePlaylist.h"
#include "util/MessageBox.h"

namespace linkdesk::test {
namespace {

class MainFrmCommandsTest : public MainFrmFixture {
 protected:
  // A drag of the selected rows from inside the view onto row.
  bool DragOnto(int row) {
    QModelIndexList dragged = View().selectionModel()->selectedIndexes();
    if (dragged.isEmpty()) dragged.append(Model().index(0, 0));  // the drag's data only
    const std::unique_ptr<QMimeData> mime(Model().mimeData(dragged));
    return DropOn(row, *mime);
  }
};

TEST_F(MainFrmCommandsTest, DragOfRowOntoAnotherExchangesThemAndMovesOnTheServer) {
  OpenWithTracks(6);
  SelectRows({0});
  ASSERT_TRUE(DragOnto(3));
  EXPECT_EQ(Titles(),
            (QStringList{"Track 4", "Track 2", "Track 3", "Track 1", "Track 5", "Track 6"}));
  // The move (pos1=1, pos2=4) makes the server take track 1 out and put it in at position 4;
  // the refresh after the reply shows the server's order.
  ASSERT_TRUE(WaitUntil([&] { return Titles().first() == QStringLiteral("Track 2"); }));
  EXPECT_EQ(Titles(),
            (QStringList{"Track 2", "Track 3", "Track 4", "Track 1", "Track 5", "Track 6"}));
  EXPECT_EQ(SimRequests("move"), 1);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MainFrmCommandsTest, TheDroppedTrackStaysSelectedAtItsNewRow) {
  OpenWithTracks(6);
  SelectRows({2});
  ASSERT_TRUE(DragOnto(4));
  EXPECT_EQ(View().SelectedRows(), (QList<int>{4}));
  EXPECT_EQ(View().currentIndex().row(), 4);
  EXPECT_EQ(CellText(4, TPlaylistModel::colTitle), QStringLiteral("Track 3"));
  // The server takes track 3 out and puts it in at position 5, where it is already shown.
  const QStringList moved{"Track 1", "Track 2", "Track 4", "Track 5", "Track 3", "Track 6"};
  ASSERT_TRUE(WaitUntil([&] { return Titles() == moved; }));
  EXPECT_EQ(View().SelectedRows(), (QList<int>{4}));
  ASSERT_TRUE(WaitForFreshPlaylist());
  EXPECT_EQ(Titles(), moved);
  EXPECT_EQ(View().SelectedRows(), (QList<int>{4}));
}

TEST_F(MainFrmCommandsTest, RowsOfAnotherListAreNotDropped) {
  OpenWithTracks(6);
  SelectRows({1});
  const QStringList before = Titles();
  // Rows of another Linkdesk window come in the same format but from another list.
  TPlaylist otherList{{"Elsewhere", "1:00", "12:00:00"}};
  TPlaylistModel other;
  other.ResetRows(&otherList);
  const std::unique_ptr<QMimeData> foreign(other.mimeData({other.index(0, 0)}));
  EXPECT_FALSE(DropOn(3, *foreign));
  EXPECT_EQ(Titles(), before);
  ASSERT_TRUE(WaitForFreshPlaylist());
  EXPECT_EQ(SimRequests("move"), 0);
  EXPECT_EQ(View().SelectedRows(), (QList<int>{1}));
}

TEST_F(MainFrmCommandsTest, DragIsRefusedUnlessExactlyOneRowIsSelected) {
  OpenWithTracks(6);
  Timer().stop();
  SelectRows({1, 2});
  EXPECT_FALSE(DragOnto(4));
  SelectRows({});
  EXPECT_FALSE(DragOnto(4));
  SelectRows({2});
  EXPECT_TRUE(DragOnto(2));  // onto itself: nothing changes on screen
  EXPECT_EQ(CellText(2, TPlaylistModel::colTitle), QStringLiteral("Track 3"));
  ASSERT_TRUE(WaitUntil([&] { return SimRequests("move") == 1; }));
}

TEST_F(MainFrmCommandsTest, DeleteRemovesTheTopmostSelectedTrack) {
  OpenWithTracks(8);
  SelectRows({5, 3});
  Click("btDelete");
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 7; }));
  EXPECT_EQ(Titles(), (QStringList{"Track 1", "Track 2", "Track 3", "Track 5", "Track 6", "Track 7",
                                   "Track 8"}));
  SelectRows({});
  Click("btDelete");  // nothing selected: nothing sent
  ASSERT_TRUE(WaitForFreshPlaylist());
  EXPECT_EQ(SimRequests("delete"), 1);
}

TEST_F(MainFrmCommandsTest, InsertSendsTheFileAfterTheSelectedTrack) {
  OpenWithTracks(5);
  playerIni.VoiceTracksFolder = "\\VoiceTracks\\";
  WriteFile(folder.File("voice.flac"), MinimalFlac(42));
  chosenFile = folder.File("voice.flac");
  SelectRows({4, 2});
  Click("btInsert");
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 6; }));
  EXPECT_EQ(dialogFolder, folder.Path() + "VoiceTracks");
  EXPECT_EQ(CellText(3, TPlaylistModel::colDuration), QStringLiteral("0:42"));
  EXPECT_EQ(CellText(2, TPlaylistModel::colTitle), QStringLiteral("Track 3"));
  EXPECT_EQ(CellText(4, TPlaylistModel::colTitle), QStringLiteral("Track 4"));
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MainFrmCommandsTest, InsertAfterTheLastTrackAppends) {
  OpenWithTracks(3);
  WriteFile(folder.File("voice.flac"), MinimalFlac(7));
  chosenFile = folder.File("voice.flac");
  SelectRows({2});
  Click("btInsert");
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 4; }));
  EXPECT_EQ(CellText(3, TPlaylistModel::colDuration), QStringLiteral("0:07"));
}

TEST_F(MainFrmCommandsTest, InsertWithoutSelectionOrFileSendsNothing) {
  OpenWithTracks(3);
  WriteFile(folder.File("voice.flac"), MinimalFlac(7));
  chosenFile = folder.File("voice.flac");
  Click("btInsert");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Please select a track in the playlist");
  EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
  EXPECT_EQ(boxes.Boxes()[0].flags, MB_ICONWARNING);
  EXPECT_TRUE(dialogFolder.empty());  // the dialog never opened

  SelectRows({0});
  chosenFile.reset();  // cancelled
  Click("btInsert");
  chosenFile = folder.File("gone.flac");  // deleted between choosing and reading
  Click("btInsert");
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_NE(boxes.Boxes()[1].text.find("gone.flac"), std::string::npos);
  EXPECT_EQ(boxes.Boxes()[1].caption, "Error");
  EXPECT_EQ(boxes.Boxes()[1].flags, MB_ICONERROR);
  ASSERT_TRUE(WaitForFreshPlaylist());
  EXPECT_EQ(Model().rowCount(), 3);
  EXPECT_EQ(SimRequests("-"), 0);  // no insert POST reached the server
}

TEST_F(MainFrmCommandsTest, InsertGoesAfterTheSelectedTrackWhereverTheListHasMovedIt) {
  ScriptedStation station;
  station.SetTracks({"A", "B", "C", "D", "E"});
  WriteSettings(station.Port());
  Open(50);
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 5; }));
  WriteFile(folder.File("voice.flac"), MinimalFlac(42));
  chosenFile = folder.File("voice.flac");

  // While the dialog is open, the playing track leaves and another is added at the end.
  SelectRows({2});  // C, position 3
  whileChoosing = [&] {
    station.SetTracks({"B", "C", "D", "E", "F"});
    EXPECT_TRUE(
        WaitUntil([&] { return CellText(0, TPlaylistModel::colTitle) == QStringLiteral("B"); }));
  };
  Click("btInsert");
  ASSERT_TRUE(WaitUntil([&] { return station.Requests("insert") == 1; }));
  EXPECT_EQ(station.LastInsertPos(), "3");  // right after C, now at position 2
  EXPECT_TRUE(boxes.Boxes().empty());

  // While the dialog is open, the selected track is deleted: nothing is sent.
  SelectRows({1});  // C
  whileChoosing = [&] {
    station.SetTracks({"B", "D", "E", "F"});
    EXPECT_TRUE(WaitUntil([&] { return Model().rowCount() == 4; }));
  };
  Click("btInsert");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_NE(boxes.Boxes()[0].text.find("no longer in the playlist"), std::string::npos);
  EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
  EXPECT_EQ(boxes.Boxes()[0].flags, MB_ICONWARNING);
  const int seen = station.Requests("getplaylist2");
  ASSERT_TRUE(WaitUntil([&] { return station.Requests("getplaylist2") >= seen + 2; }));
  EXPECT_EQ(station.Requests("insert"), 1);
}

TEST_F(MainFrmCommandsTest, AFailedCommandSaysWhyInThePresentersWords) {
  OpenWithTracks(4);
  Timer().stop();
  SelectRows({3});
  // Both requests delete position 4; whichever arrives second finds it gone.
  Click("btDelete");
  Click("btDelete");
  ASSERT_TRUE(WaitUntil([&] { return !failureReports.empty(); }));
  // A refresh already under way when the delete went through may show the old list; the next
  // tick shows the new one.
  Timer().start();
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 3; }));
  Timer().stop();
  ASSERT_EQ(failureReports.size(), 1u);
  EXPECT_EQ(failureReports[0].text.rfind("The station answered: ", 0), 0u)
      << failureReports[0].text;
  EXPECT_NE(failureReports[0].text, "The station answered: OK.");

  // The password changed behind the window's back: the station refuses the login.
  {
    const std::lock_guard lock(settings->Monitor);
    settings->Pass = "not the password";
  }
  SelectRows({0});
  Click("btDelete");
  ASSERT_TRUE(WaitUntil([&] { return failureReports.size() == 2; }));
  EXPECT_EQ(failureReports[1].text, "The station refused the user name or password.");

  // The station has gone: the library's own words are the details only.
  const int port = sim->Port();
  sim->Stop();
  SelectRows({0});
  Click("btDelete");
  ASSERT_TRUE(WaitUntil([&] { return failureReports.size() == 3; }));
  EXPECT_EQ(failureReports[2].text,
            "The station server 127.0.0.1 port " + std::to_string(port) + " is not reachable.");
  EXPECT_FALSE(failureReports[2].details.empty());
  EXPECT_EQ(Model().rowCount(), 3);  // the list stays
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace linkdesk::test
