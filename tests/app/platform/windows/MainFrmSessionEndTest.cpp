// The end of the Windows session: the system ends the process as soon as the program has
// answered, so the main window's whole way out (the window's place, then the connection settings)
// has to be done by then.
#include <QCoreApplication>
#include <filesystem>

#include "../../MainFrmFixture.h"
#include "EndOfSession.h"
#include "app/QuitOnSignal.h"

namespace linkdesk::test {
namespace {

using MainFrmSessionEndTest = MainFrmFixture;

TEST_F(MainFrmSessionEndTest, TheSessionsEndClosesTheWindowAndSavesTheSettingsBeforeAnswering) {
  WriteSettings(1);
  Open();
  int finished = 0;
  const TQuitOnSignal quitOnSignal([&] {
    ++finished;
    frm->FormDestroy();
  });
  // Every top-level window is told; the first message ends the program's work.
  PostEndOfSession(2);
  QCoreApplication::processEvents();

  EXPECT_FALSE(frm->isVisible());
  EXPECT_EQ(finished, 1);
  ASSERT_TRUE(std::filesystem::exists(folder.File("windowpos.ini")));
  EXPECT_LE(std::filesystem::last_write_time(folder.File("windowpos.ini")),
            std::filesystem::last_write_time(folder.File("settings.ini")));
  // Written again: what WriteSettings left there held the password plain.
  const std::string stored = ReadFile(folder.File("settings.ini"));
  EXPECT_NE(stored.find("PassProtected = "), std::string::npos);
  EXPECT_EQ(stored.find(kSimPass), std::string::npos);
}

}  // namespace
}  // namespace linkdesk::test
