// The takebooth program as Linkdesk starts it, against a private sound server, with the shared
// configuration files of its data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>

#include "config/PlayerIni.h"
#include "config/SystemIni.h"
#include "recorder/FlacTakeReader.h"
#include "recorder/TakeLevel.h"
#include "support/ChildProcess.h"
#include "support/PrivatePulseServer.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

constexpr uint32_t kRate = 48000;

using test::RmsDb;

class TakeBoothProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!test::PrivatePulseServer::Installed()) {
      GTEST_SKIP() << "pulseaudio is not installed; scripts/setup.sh installs it";
    }
    session_.emplace(test::PrivatePulseOptions{440});
    // Without uid.ini the program's own folder is its data folder: a copy of the program in a
    // temporary folder keeps the test's configuration away from the build tree.
    std::filesystem::copy_file(LINKDESK_TAKEBOOTH_BUILT, program_);
    std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
  }

  // Runs the program copy with arguments; its standard output goes to output, its standard
  // error to the file "stderr". Returns the exit code, -1 when it did not exit normally.
  int Run(const std::vector<std::string>& arguments, std::string& output) {
    std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>\"$STDERR_FILE\"",
                                     program_};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    test::ChildProcess child(argv, {"PULSE_SERVER=" + session_->Server().Address(),
                                    "PULSE_COOKIE=" + session_->Server().CookieFile(),
                                    "QT_QPA_PLATFORM=offscreen",
                                    "STDERR_FILE=" + folder_.File("stderr")});
    const int status = child.Wait();
    output = child.Output();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::optional<test::PrivatePulseSession> session_;
  test::TempDir folder_;
  std::string program_ = folder_.File("takebooth");
};

TEST_F(TakeBoothProgramTest, RecordsTheConfiguredMicrophoneThroughTheChainAndPrintsThePath) {
  TSystemIni systemIni(folder_.Path(), "");
  systemIni.Inputs.Items(0).DeviceID = "sine";
  systemIni.BandsNum = 10;
  systemIni.Save(folder_.Path());
  TPlayerIni playerIni(folder_.Path());
  TDSPItemC& gain = playerIni.MicDSPList.Add();
  gain.T = dspIntegrated;
  gain.IntDSPKind = dspGain;
  gain.State = psActive;
  gain.Params = {"6"};
  // An equaliser band far from the sine's 440 Hz, switched on, changes nothing measurable;
  // one at 440 Hz cuts it by its gain.
  TDSPItemC& equaliser = playerIni.MicDSPList.Add();
  equaliser.T = dspIntegrated;
  equaliser.IntDSPKind = dspEqualizer;
  equaliser.State = psActive;
  equaliser.Params = {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
  systemIni.EQBands.Items(4).CenterFreq = 440;
  equaliser.Params[4] = "-3";
  systemIni.Save(folder_.Path());
  playerIni.Save(folder_.Path());
  const std::string playerText = test::ReadFile(folder_.File("player.ini"));

  std::string output;
  ASSERT_EQ(Run({"-linkdesk", "--record-seconds", "2", "--keep"}, output), 0)
      << test::ReadFile(folder_.File("stderr"));
  ASSERT_FALSE(output.empty());
  ASSERT_EQ(output.back(), '\n');
  const std::string path = output.substr(0, output.size() - 1);
  EXPECT_EQ(path.find('\n'), std::string::npos);
  EXPECT_EQ(std::filesystem::path(path).parent_path(), folder_.File("VoiceTracks"));
  EXPECT_EQ(std::filesystem::path(path).extension(), ".flac");

  const TDecodedTake take = ReadFlacTake(path);
  EXPECT_NEAR(static_cast<double>(take.Frames()) / kRate, 2.0, 0.020);
  // The sine's RMS is -9.03 dBFS; +6 dB gain and the -3 dB band give -6.03 dBFS.
  EXPECT_NEAR(RmsDb(take), -9.03 + 6.0 - 3.0, 0.2);
  EXPECT_EQ(test::ReadFile(folder_.File("player.ini")), playerText);  // only read
}

TEST_F(TakeBoothProgramTest, MissingMicrophoneEndsWithTheReason) {
  TSystemIni systemIni(folder_.Path(), "");
  systemIni.Inputs.Items(0).DeviceID = "unplugged";
  systemIni.Save(folder_.Path());
  std::string output;
  EXPECT_EQ(Run({"--record-seconds", "1", "--keep"}, output), 1);
  EXPECT_EQ(output, "");
  EXPECT_NE(test::ReadFile(folder_.File("stderr")).find("The microphone (unplugged) is not connected."),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("VoiceTracks")));
}

}  // namespace
}  // namespace linkdesk
