// What the main window reads and writes over its life, and the whole program's way out.
#include <sys/stat.h>
#include <sys/wait.h>

#include <QHeaderView>
#include <filesystem>

#include "MainFrmFixture.h"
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
  EXPECT_EQ(header->sectionSize(2), 222);
  EXPECT_EQ(header->sectionSize(1), 90);
  EXPECT_TRUE(frm->isMaximized());
}

TEST_F(MainFrmLifecycleTest, TheProgramQuitsNormallyWithARequestStuckOnASilentServer) {
  // The real program in a folder of its own, which is also its data folder (no uid.ini).
  for (const char* built : {LINKDESK_PROGRAM_BUILT, LINKDESK_TAGLIB_BUILT}) {
    std::filesystem::copy_file(built, folder.Path() + std::filesystem::path(built).filename().string());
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
