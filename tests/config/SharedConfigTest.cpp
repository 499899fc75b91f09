/*
 * Tests the process-wide shared configuration. InitSharedConfigFor sets ProgramFolder, DataFolder,
 * PlayerIni and SystemIni for an executable path, and DoneSharedConfig clears them all. Each test
 * starts it through a fixture whose folder lookup answers only the app-data id, and TearDown ends
 * it, so no test sees the globals of another.
 */
#include "config/SharedConfig.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"
#include "util/SpecialFolders.h"

namespace linkdesk {
namespace {

using test::TempDir;
using test::WriteFile;

// Starts the shared configuration for an executable in its own program folder and ends it with
// the test.
class SharedConfigTest : public testing::Test {
 protected:
  void Start(const std::string& executable) {
    // Only CSIDL_APPDATA maps to a temporary folder; every other id gets an empty string, which is
    // why VSTFolder stays empty below.
    InitSharedConfigFor(executable, [this](int id) {
      return id == CSIDL_APPDATA ? appData_.Path() : std::string();
    });
  }
  // Ends the configuration even when a failed assertion stops a test early.
  void TearDown() override { DoneSharedConfig(); }

  TempDir program_;
  TempDir appData_;
};

TEST_F(SharedConfigTest, ReadsBothFilesFromTheChosenDataFolder) {
  WriteFile(program_.File("player.ini"),
            "object TPlayerIni\r\n  VoiceTracksFolder = '\\Takes\\'\r\nend\r\n");
  WriteFile(program_.File("system.ini"),
            "object TSystemIni\r\n  StreamUserAgent = 'Studio 2'\r\nend\r\n");
  Start(program_.File("linkdesk"));

  EXPECT_EQ(ProgramFolder, program_.Path());
  // With no uid.ini in the program folder, the data folder is the program folder itself.
  EXPECT_EQ(DataFolder, program_.Path());
  ASSERT_NE(PlayerIni, nullptr);
  ASSERT_NE(SystemIni, nullptr);
  EXPECT_EQ(SystemIni->StreamUserAgent, "Studio 2");
  EXPECT_EQ(SystemIni->OutputDevice.Count(), 7u);
  EXPECT_TRUE(SystemIni->VSTFolder.empty());  // no Program Files folder here
  // The stored '\Takes\' is resolved against the data folder and returned without its trailing
  // separator.
  EXPECT_EQ(GetVoiceTracksFolder(), program_.File("Takes"));
  // An absolute path is kept as written, except for its trailing backslash.
  EXPECT_EQ(ResolveDataPath("E:\\Rec\\"), "E:\\Rec");

  DoneSharedConfig();
  EXPECT_EQ(PlayerIni, nullptr);
  EXPECT_EQ(SystemIni, nullptr);
  EXPECT_EQ(ProgramFolder, "");
  EXPECT_EQ(DataFolder, "");
}

// Temporary files that crashed saves left in the data folder go at start.
TEST_F(SharedConfigTest, StartRemovesStaleTemporariesFromTheDataFolder) {
  // No system gives a process this id.
  const std::string stale = "windowpos.ini.~4000000000-0";
  WriteFile(program_.File(stale), "part");
  WriteFile(program_.File("windowpos.ini"), "[Main]\r\n");
  Start(program_.File("linkdesk"));
  EXPECT_FALSE(std::filesystem::exists(program_.File(stale)));
  EXPECT_TRUE(std::filesystem::exists(program_.File("windowpos.ini")));
}

TEST_F(SharedConfigTest, TheDefaultVoiceTrackFolderLiesInTheDataFolder) {
  // With UID 7, the data folder moves to an app-data subfolder ending in "_7", and the default
  // voice track and stream archive paths lie below it.
  WriteFile(program_.File("uid.ini"), "[Settings]\r\nUID=7\r\n");
  Start(program_.File("linkdesk"));
  EXPECT_EQ(DataFolder, appData_.File(test::NativePath("Quillmark/Linkdesk_7/")));
  EXPECT_EQ(GetVoiceTracksFolder(),
            appData_.File(test::NativePath("Quillmark/Linkdesk_7/VoiceTracks")));
  EXPECT_EQ(PlayerIni->SAPath,
            appData_.File(test::NativePath("Quillmark/Linkdesk_7/Stream Archive/%y%m%d_%t")));
}

}  // namespace
}  // namespace linkdesk
