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
#include "recorder/ui/TakeBoothFrm.h"
#include "support/ChildProcess.h"
#include "support/MessageBoxRecorder.h"
#include "support/PrivatePulseServer.h"
#include "support/TempDir.h"
#include "util/ui/QtUiDispatcher.h"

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
  // limits: shell commands run before (ulimit, trap).
  int Run(const std::vector<std::string>& arguments, std::string& output,
          const std::string& limits = "") {
    std::vector<std::string> argv = {"/bin/sh", "-c",
                                     limits + "exec \"$0\" \"$@\" 2>\"$STDERR_FILE\"", program_};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    test::ChildProcess child(
        argv, {"PULSE_SERVER=" + session_->Server().Address(),
               "PULSE_COOKIE=" + session_->Server().CookieFile(), "QT_QPA_PLATFORM=offscreen",
               "STDERR_FILE=" + folder_.File("stderr")});
    const int status = child.Wait();
    output = child.Output();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The sine as the microphone (silence, the server's default, would hardly fill a file).
  void RecordTheSine() {
    TSystemIni systemIni(folder_.Path(), "");
    systemIni.Inputs.Items(0).DeviceID = "sine";
    systemIni.Save(folder_.Path());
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
  // takebooth's own settings: the take keeps the chain's level, not a normalised one.
  test::WriteFile(folder_.File("takebooth.ini"), "[Take]\nNormalise=0\n");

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
  EXPECT_NE(
      test::ReadFile(folder_.File("stderr")).find("The microphone (unplugged) is not connected."),
      std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("VoiceTracks")));
}

TEST_F(TakeBoothProgramTest, FullDiskKeepsTheSalvagedTakeAndEndsWithTheFailure) {
  // A file size limit of 4 KiB (as root can't be refused otherwise), with SIGXFSZ ignored so that
  // the write fails instead of the program dying; the take would last far longer.
  RecordTheSine();
  std::string output;
  const int exitCode =
      Run({"--record-seconds", "30", "--keep"}, output, "ulimit -f 8; trap '' XFSZ;");
  EXPECT_EQ(exitCode, 1);
  const std::string errors = test::ReadFile(folder_.File("stderr"));
  EXPECT_NE(errors.find("File too large. The take was saved up to there"), std::string::npos)
      << errors;
  ASSERT_FALSE(output.empty());
  const std::string path = output.substr(0, output.size() - 1);
  const TDecodedTake take = ReadFlacTake(path);  // a valid FLAC with its length and MD5
  EXPECT_GT(take.Frames(), 0u);
  EXPECT_LT(take.Frames(), 30u * kRate);
  EXPECT_LE(std::filesystem::file_size(path), 4096u);
}

TEST_F(TakeBoothProgramTest, TakeOfAKilledTakeboothIsOfferedAtTheNextStart) {
  // The shell starts takebooth, waits until the take's file holds some sound and kills it.
  RecordTheSine();
  const std::string script =
      "\"$0\" --record-seconds 60 --keep 2>/dev/null & pid=$!; tries=0;"
      " until [ $(cat \"$VT\"/*.part 2>/dev/null | wc -c) -gt 8000 ]; do"
      "   tries=$((tries + 1)); [ $tries -gt 400 ] && break; sleep 0.05; done;"
      " kill -KILL $pid; wait $pid; echo \"status $?\"";
  test::ChildProcess child({"/bin/sh", "-c", script, program_},
                           {"PULSE_SERVER=" + session_->Server().Address(),
                            "PULSE_COOKIE=" + session_->Server().CookieFile(),
                            "QT_QPA_PLATFORM=offscreen", "VT=" + folder_.File("VoiceTracks")});
  EXPECT_EQ(test::ExitCode(child.Wait()), 0);
  EXPECT_TRUE(child.Output().ends_with("status 137\n")) << child.Output();  // ended by SIGKILL
  std::vector<std::string> partials;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.File("VoiceTracks"))) {
    partials.push_back(entry.path().string());
  }
  ASSERT_EQ(partials.size(), 1u);
  ASSERT_TRUE(partials[0].ends_with(".flac.part"));

  test::MessageBoxRecorder answers(IDYES);
  TTakeBoothEnvironment environment;
  environment.VoiceTracksFolder = folder_.File("VoiceTracks");
  environment.Dispatcher = std::make_shared<QtUiDispatcher>();
  TTakeBoothFrm window(environment);
  window.OfferInterruptedTakes();
  ASSERT_EQ(answers.Boxes().size(), 1u);
  const std::string kept = partials[0].substr(0, partials[0].size() - 5);
  EXPECT_EQ(window.StatusText().toStdString(), "Kept: " + kept);
  EXPECT_GT(ReadFlacTake(kept).Frames(), 0u);
  EXPECT_FALSE(std::filesystem::exists(partials[0]));
}

}  // namespace
}  // namespace linkdesk
