/*
 * Records real takes from a private PulseAudio server whose default source is a mono sine, and
 * checks each take through the file read back: its length, level, effect chain and peak summary,
 * plus discarding, processed keeping and the errors a lost or absent server gives. Each fixture
 * test starts its own server session and is skipped when PulseAudio is not installed. A take is
 * started with a frame count or left open, waited for under a 20 s guard, then stopped and kept or
 * discarded. Expected levels follow from the sine's amplitude: its RMS of 0.5/√2 is about -9.03
 * dBFS, and its peak is -6.02 dBFS.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>

#include "config/SystemIni.h"
#include "effects/plugins/PluginSetup.h"
#include "recorder/FlacTakeReader.h"
#include "recorder/LevelMeter.h"
#include "recorder/MicChain.h"
#include "recorder/PeakSummary.h"
#include "recorder/RecorderError.h"
#include "recorder/TakeLevel.h"
#include "recorder/TakeRecorder.h"
#include "support/EnvironmentOverride.h"
#include "support/PrivatePulseServer.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using std::chrono::seconds;

// The sample rate the sine source is expected to deliver; take lengths below are counted in its
// frames, so 2 * kRate is two seconds.
constexpr uint32_t kRate = 48000;
constexpr int kSineFrequency = 440;
constexpr double kSineAmplitude = 0.5;  // the daemon's sine source

using test::RmsDb;

// A chain stage that runs a test's action once, after a number of frames went through it.
// Runs action once counting has gone on for the given number of frames.
class ActionAfterFrames : public TSampleProcessor {
 public:
  // counting is held by reference, so the flag must outlive the stage; the one used below is
  // declared before the recorder and so is destroyed after it.
  ActionAfterFrames(uint64_t frames, const std::atomic<bool>& counting,
                    std::function<void()> action)
      : left_(frames), counting_(counting), action_(std::move(action)) {}
  void Process(float*, uint32_t frames) override {
    // Frames that arrive while counting is false do not count, and once the count has reached zero
    // nothing more happens, so the action runs at most once.
    if (left_ == 0 || !counting_) return;
    // Clamps to zero rather than subtracting when a block is larger than what is left, so the
    // unsigned count cannot wrap; 400 left and a 480-frame block gives 0.
    left_ = frames >= left_ ? 0 : left_ - frames;
    if (left_ == 0) action_();
  }

 private:
  uint64_t left_;
  const std::atomic<bool>& counting_;
  std::function<void()> action_;
};

class TakeRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::PrivatePulseServer::Installed()) {
      GTEST_SKIP() << "pulseaudio is not installed; scripts/setup.sh installs it";
    }
    session_.emplace(test::PrivatePulseOptions{kSineFrequency});
    // Makes the sine the default source, so the capture device ":default" set next records it.
    session_->Server().Pactl("set-default-source sine");
    setup_.Capture.DeviceId = ":default";
  }

  std::string TakePath() const { return folder_.File("VT 2026-12-16 14-03-22.flac"); }

  std::optional<test::PrivatePulseSession> session_;
  test::TempDir folder_;
  TRecorderSetup setup_;
};

TEST_F(TakeRecorderTest, RecordsTheMicrophoneForExactlyTheAskedLength) {
  TTakeRecorder recorder(setup_);
  EXPECT_EQ(recorder.SampleRate(), kRate);
  EXPECT_EQ(recorder.Channels(), 1u);  // the sine source is mono
  recorder.StartTake(TakePath(), 2 * kRate);
  ASSERT_TRUE(recorder.WaitForTakeEnd(seconds(20)));
  recorder.StopTake();
  EXPECT_TRUE(recorder.HasTake());
  EXPECT_EQ(recorder.KeepTake(), TakePath());
  EXPECT_FALSE(recorder.Failure());

  const TDecodedTake take = ReadFlacTake(TakePath());
  EXPECT_EQ(take.SampleRate, kRate);
  EXPECT_NEAR(static_cast<double>(take.Frames()) / kRate, 2.0, 0.020);
  EXPECT_NEAR(RmsDb(take), 20.0 * std::log10(kSineAmplitude / std::sqrt(2.0)), 0.2);
  // The meter ran on the same sound, in blocks of at most 10 ms.
  EXPECT_NEAR(recorder.Level().HoldDb, 20.0 * std::log10(kSineAmplitude), 0.2);
  // A loose lower bound: two seconds in blocks of at most 10 ms is at least 200 blocks.
  EXPECT_GE(recorder.Level().Updates, 50u);
}

// The chain of the player configuration's items: +6 dB of gain doubles the amplitude; an
// equaliser band at the sine's frequency cuts it by the band's gain.
TEST_F(TakeRecorderTest, TakeRunsThroughTheMicrophoneChain) {
  TSystemIni systemIni("", "");
  // Band 4 is centred on the sine, and the fifth equaliser parameter below, -3, is that band's
  // gain; with the equaliser on, the expected level is 6 - 3 = 3 dB above the plain sine.
  systemIni.EQBands.Items(4).CenterFreq = kSineFrequency;
  InitPlugins(systemIni, folder_.Path(), folder_.File("Plugins/"), 0, {});
  struct Case {
    bool equaliserOn;
    double gainDb;
  };
  for (const Case& c : {Case{false, 6.0}, Case{true, 6.0 - 3.0}}) {
    TDSPItemsC items;
    TDSPItemC& gain = items.Add();
    gain.T = dspIntegrated;
    gain.IntDSPKind = dspGain;
    gain.State = psActive;
    gain.Params = {"6"};
    TDSPItemC& equaliser = items.Add();
    equaliser.T = dspIntegrated;
    equaliser.IntDSPKind = dspEqualizer;
    equaliser.State = c.equaliserOn ? psActive : psOff;
    equaliser.Params = {"0", "0", "0", "0", "-3", "0", "0", "0", "0", "0"};
    TDSPItemC& winamp = items.Add();  // cannot run here: skipped
    winamp.PluginPath = "dsp_stereo.dll";
    winamp.State = psActive;
    setup_.MakeChain = MakeMicChain(items);
    {
      TTakeRecorder recorder(setup_);
      recorder.StartTake(TakePath(), 2 * kRate);
      ASSERT_TRUE(recorder.WaitForTakeEnd(seconds(20)));
      recorder.KeepTake();
    }
    const TDecodedTake take = ReadFlacTake(TakePath());
    EXPECT_NEAR(static_cast<double>(take.Frames()) / kRate, 2.0, 0.020);
    EXPECT_NEAR(RmsDb(take), 20.0 * std::log10(kSineAmplitude / std::sqrt(2.0)) + c.gainDb, 0.2)
        << c.equaliserOn;
    std::filesystem::remove(TakePath());
  }
}

TEST_F(TakeRecorderTest, DiscardedTakeLeavesNothingAndTheNextTakeStillWorks) {
  TTakeRecorder recorder(setup_);
  // kRate / 10 is 4800 frames, a tenth of a second; the second take below must come out at exactly
  // that many frames.
  recorder.StartTake(TakePath(), kRate / 10);
  ASSERT_TRUE(recorder.WaitForTakeEnd(seconds(20)));
  recorder.StopTake();
  recorder.DiscardTake();
  EXPECT_FALSE(recorder.HasTake());
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));

  recorder.StartTake(TakePath(), kRate / 10);
  ASSERT_TRUE(recorder.WaitForTakeEnd(seconds(20)));
  EXPECT_EQ(ReadFlacTake(recorder.KeepTake()).Frames(), kRate / 10);
}

// The sine take's summary, built while recording, matches its file; a trimmed, gained take
// replaces the recording when kept, and a take left whole at 0 dB is kept as recorded.
TEST_F(TakeRecorderTest, SummaryFollowsTheTakeAndKeepWritesTheProcessedTake) {
  TTakeRecorder recorder(setup_);
  for (const double gainDb : {-6.0, 0.0}) {
    SCOPED_TRACE(gainDb);
    recorder.StartTake(TakePath(), kRate);
    ASSERT_TRUE(recorder.WaitForTakeEnd(seconds(20)));
    recorder.StopTake();
    const TDecodedTake recording = ReadFlacTake(recorder.TakeFile());
    const TPeakSummary& summary = recorder.TakeSummary();
    ASSERT_EQ(summary.Frames(), recording.Frames());
    std::vector<TPeakColumn> columns(1);
    // One column spanning frames 4800 to 48000, so its Max and Min are the extreme samples of that
    // stretch, about ±0.5.
    summary.Columns(kRate / 10, kRate, columns);  // after the resampler settled
    EXPECT_NEAR(columns[0].Max, kSineAmplitude, 0.01);
    EXPECT_NEAR(columns[0].Min, -kSineAmplitude, 0.01);

    // At -6 dB the middle half is kept, frames 12000 to 36000; at 0 dB the marks cover the whole
    // take.
    const TTrimMarks marks =
        gainDb == 0.0 ? TTrimMarks{0, kRate} : TTrimMarks{kRate / 4, 3 * kRate / 4};
    const std::string kept = recorder.KeepProcessedTake(recording, marks, gainDb);
    EXPECT_EQ(kept, TakePath());
    EXPECT_FALSE(recorder.HasTake());
    const TDecodedTake take = ReadFlacTake(kept);
    ASSERT_EQ(take.Frames(), marks.Frames());
    const size_t from = static_cast<size_t>(marks.Start);
    // Every 997th sample is compared; i indexes frames too because the take is mono, so sample i
    // of the kept take is frame Start + i of the recording scaled by 10^(gain/20), about 0.501 at
    // -6 dB.
    for (size_t i = 0; i < take.Samples.size(); i += 997) {
      ASSERT_NEAR(take.Samples[i], recording.Samples[from + i] * std::pow(10.0, gainDb / 20.0),
                  1e-6)
          << i;
    }
    std::filesystem::remove(kept);
    // The processed take replaced the recording, so nothing else stays in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
  }
}

TEST_F(TakeRecorderTest, ServerKilledMidTakeKeepsWhatCameBeforeWithAMessage) {
  // The server goes half a second into the take, however late the take starts on a busy
  // machine.
  std::atomic<bool> taking{false};
  // The chain gets a stage that kills the server after kRate / 2 frames, half a second, counted
  // only once taking is set.
  setup_.MakeChain = [this, &taking](uint32_t, uint32_t) {
    return std::make_unique<ActionAfterFrames>(kRate / 2, taking,
                                               [this] { session_->Server().Kill(); });
  };
  TTakeRecorder recorder(setup_);
  // No length is given, so here the take ends through the lost server.
  recorder.StartTake(TakePath());
  taking = true;
  ASSERT_TRUE(recorder.WaitForTakeEnd(seconds(20)));
  EXPECT_EQ(recorder.Failure(),
            "The connection to the sound server was lost. The take keeps what was recorded until "
            "then.");
  recorder.StopTake();
  const uint64_t frames = recorder.TakeFrames();
  EXPECT_GT(frames, 0u);  // what came before the loss
  const TDecodedTake take = ReadFlacTake(recorder.KeepTake());
  EXPECT_EQ(take.Frames(), frames);
  // Once the server is lost, starting another take throws ERecorderError.
  EXPECT_THROW(recorder.StartTake(folder_.File("next.flac")), ERecorderError);
}

TEST_F(TakeRecorderTest, MissingMicrophoneIsNamed) {
  setup_.Capture.DeviceId = "no_such_source";
  try {
    TTakeRecorder recorder(setup_);
    FAIL() << "no error";
  } catch (const ERecorderError& error) {
    EXPECT_STREQ(error.what(), "The microphone (no_such_source) is not connected.");
  }
}

TEST(TakeRecorderWithoutServerTest, NoSoundServerMeansNoMicrophone) {
  test::TempDir folder;
  // PULSE_SERVER points at a socket that does not exist and PULSE_COOKIE at a file in the temp
  // folder, so no server can be reached.
  test::EnvironmentOverride server("PULSE_SERVER", "unix:" + folder.File("no-such-socket"));
  test::EnvironmentOverride cookie("PULSE_COOKIE", folder.File("cookie"));
  try {
    TTakeRecorder recorder{TRecorderSetup{}};
    FAIL() << "no error";
  } catch (const ERecorderError& error) {
    EXPECT_STREQ(error.what(), "No sound server answers, so there is no microphone.");
  }
}

}  // namespace
}  // namespace linkdesk
