// What the main window reads and writes over its life, and the whole program's way out.
#include <sys/stat.h>
#include <sys/wait.h>

#include <QHeaderView>
#include <filesystem>

#include "MainFrmFixture.h"
#include "app/TPlaylistModel.h"
#include "app/TVirtualTreePlaylist.h"
#include "support/ChildProcess.h"

namespace linkdesk::test {
namespace {

using MainFrmLifecycleTest = MainFrmFixture;

// Modification time in nanoseconds.
int64_t ModifiedAt(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return -1;
  return int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
}

TEST_F(MainFrmLifecycleTest, ClosingWritesSystemIniAndWindowPosThenSettingsIni) {
  WriteSettings(1);
  Open();
  frm->close();
  EXPECT_EQ(uploadQuestions, 0);  // nothing in flight to ask about
  EXPECT_TRUE(std::filesystem::exists(folder.File("system.ini")));
  EXPECT_TRUE(std::filesystem::exists(folder.File("windowpos.ini")));
  EXPECT_LE(ModifiedAt(folder.File("system.ini")), ModifiedAt(folder.File("windowpos.ini")));
  const int64_t settingsBefore = ModifiedAt(folder.File("settings.ini"));
  frm.reset();
  EXPECT_LT(settingsBefore, ModifiedAt(folder.File("settings.ini")));
  EXPECT_LE(ModifiedAt(folder.File("windowpos.ini")), ModifiedAt(folder.File("settings.ini")));

  const std::string stored = ReadFile(folder.File("settings.ini"));
  EXPECT_NE(stored.find("PassProtected = "), std::string::npos);
  EXPECT_EQ(stored.find(kSimPass), std::string::npos);
  EXPECT_NE(ReadFile(folder.File("windowpos.ini")).find("S=0"), std::string::npos);
}

TEST_F(MainFrmLifecycleTest, ColumnLayoutAndMaximisedWindowComeBackAfterARestart) {
  Open();
  QHeaderView* header = View().header();
  header->moveSection(header->visualIndex(3), 0);
  header->resizeSection(2, 222);
  frm->showMaximized();
  CloseWindow();
  EXPECT_NE(ReadFile(folder.File("windowpos.ini")).find("S=1"), std::string::npos);

  settings = std::make_shared<TSettings>();  // the next run starts with empty settings
  Open();
  header = View().header();
  EXPECT_EQ(header->visualIndex(3), 0);
  EXPECT_EQ(header->visualIndex(0), 1);
  EXPECT_GE(header->sectionSize(2), 222);  // maximised, the title takes what the others leave
  EXPECT_EQ(header->sectionSize(1), 90);
  EXPECT_TRUE(frm->isMaximized());
}

// Closing while a voice track is still being uploaded.
class MainFrmUploadCloseTest : public MainFrmFixture {
 protected:
  // Opens the window on a station that holds uploads, and starts one.
  void StartUpload() {
    station.SetTracks({"A", "B"});
    station.HoldUploads();
    WriteSettings(station.Port());
    Open(50);
    ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 2; }));
    WriteFile(take, MinimalFlac(30));
    chosenFile = take;
    View().selectionModel()->select(Model().index(0, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Click("btInsert");
    ASSERT_TRUE(WaitUntil([&] { return station.Requests("insert") == 1; }));
  }

  ScriptedStation station;
  const std::string take = folder.File("take.flac");
};

TEST_F(MainFrmUploadCloseTest, WaitingKeepsTheWindowOpenUntilTheUploadHasEnded) {
  ASSERT_NO_FATAL_FAILURE(StartUpload());
  uploadChoice = ucWait;
  EXPECT_FALSE(frm->close());
  EXPECT_EQ(uploadQuestions, 1);
  EXPECT_TRUE(frm->isVisible());
  EXPECT_FALSE(std::filesystem::exists(folder.File("windowpos.ini")));  // not closed yet

  station.ReleaseUploads();
  ASSERT_TRUE(WaitUntil([&] { return !frm->isVisible(); }));
  EXPECT_EQ(uploadQuestions, 1);
  EXPECT_TRUE(std::filesystem::exists(folder.File("windowpos.ini")));  // closed the normal way
  EXPECT_EQ(station.AbandonedUploads(), 0);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(std::filesystem::exists(take));
}

TEST_F(MainFrmUploadCloseTest, CancellingEndsTheUploadAndClosesAtOnce) {
  ASSERT_NO_FATAL_FAILURE(StartUpload());
  uploadChoice = ucCancel;
  EXPECT_TRUE(frm->close());
  EXPECT_EQ(uploadQuestions, 1);
  EXPECT_FALSE(frm->isVisible());
  EXPECT_TRUE(std::filesystem::exists(folder.File("windowpos.ini")));
  ASSERT_TRUE(WaitUntil([&] { return station.AbandonedUploads() == 1; }));  // it hung up
  // The cancelled upload's callback comes back meanwhile and reports nothing.
  const int seen = station.Requests("getplaylist2");
  ASSERT_TRUE(WaitUntil([&] { return station.Requests("getplaylist2") >= seen + 2; }));
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(std::filesystem::exists(take));
}

TEST_F(MainFrmLifecycleTest, TheProgramQuitsNormallyWithARequestStuckOnASilentServer) {
  // The real program in a folder of its own, which is also its data folder (no uid.ini).
  for (const char* built : {LINKDESK_PROGRAM_BUILT, LINKDESK_TAGLIB_BUILT}) {
    std::filesystem::copy_file(built,
                               folder.Path() + std::filesystem::path(built).filename().string());
  }
  HoldingServer server;
  WriteSettings(server.Port());
  int status = 0;
  {
    ChildProcess program({folder.File("linkdesk")},
                         {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + config.Path()});
    ASSERT_TRUE(WaitUntil([&] { return server.Requests("getplaylist2") == 1; }));
    status = program.Stop();  // SIGTERM, as at log-out
  }
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // It went the normal way: the window closed and the settings were saved.
  EXPECT_TRUE(std::filesystem::exists(folder.File("windowpos.ini")));
  EXPECT_NE(ReadFile(folder.File("settings.ini")).find("PassProtected = "), std::string::npos);
}

}  // namespace
}  // namespace linkdesk::test
