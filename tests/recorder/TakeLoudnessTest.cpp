/*
 * Tests loudness measurement, normalising gain and the processed take. Loudness (integrated LUFS
 * and true peak) is measured between the trim marks only. The gain reaches the target loudness
 * unless the true peak would pass the ceiling. WriteProcessedTake writes the trimmed, gained take
 * as 24-bit FLAC and leaves no file if it fails.
 */
#include "recorder/TakeLoudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "TakeSignals.h"
#include "recorder/FlacTakeWriter.h"
#include "recorder/ProcessedTake.h"
#include "recorder/RecorderError.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::AppendTone;
using test::kTakeRate;

// A decoded recording of the given sound, as takebooth reads its take back.
TDecodedTake Recording(std::vector<float> samples) {
  // Builds the take in memory, as if decoded, without writing a file.
  TDecodedTake take;
  take.SampleRate = kTakeRate;
  take.Channels = 1;
  take.BitsPerSample = kTakeBitsPerSample;
  take.TotalFrames = samples.size();
  take.Samples = std::move(samples);
  return take;
}

// One second of silence, three of tone and one of silence: the tone lies from kTakeRate to
// 4*kTakeRate.
TDecodedTake ToneTake(double amplitude) {
  std::vector<float> samples;
  AppendTone(samples, 1, 0);
  AppendTone(samples, 3, amplitude);
  AppendTone(samples, 1, 0);
  return Recording(std::move(samples));
}

TTrimMarks Whole(const TDecodedTake& take) { return {0, take.Frames()}; }

TEST(TakeLoudnessTest, MeasuresTheTrimmedPartOnly) {
  // A full-scale 1 kHz sine in one channel measures -3.01 LUFS; amplitude 0.5 is 6.02 dB less.
  const TDecodedTake take = ToneTake(0.5);
  const TLoudness loudness = MeasureLoudness(take, {kTakeRate, 4 * kTakeRate});
  EXPECT_NEAR(loudness.IntegratedLufs, -9.03, 0.1);
  EXPECT_NEAR(loudness.TruePeakDbtp, -6.0, 0.1);

  // A loud burst outside the marks counts for nothing.
  TDecodedTake burst = take;
  // Sample 100 lies in the leading second of silence, outside the marks.
  burst.Samples[100] = 1.0f;
  const TLoudness trimmed = MeasureLoudness(burst, {kTakeRate, 4 * kTakeRate});
  EXPECT_DOUBLE_EQ(trimmed.TruePeakDbtp, loudness.TruePeakDbtp);

  // Silence is too quiet to measure and gets no gain.
  const TLoudness silence = MeasureLoudness(take, {0, kTakeRate});
  EXPECT_FALSE(silence.Measurable());
  EXPECT_EQ(NormalisingGain(silence, {}).GainDb, 0.0);
}

TEST(TakeLoudnessTest, GainReachesTheTargetUnlessThePeakWouldPassTheCeiling) {
  struct Case {
    TLoudness measured;
    TNormaliseSettings settings;
    double gainDb;
    bool lowered;
  };
  // -18 LUFS to the -23 target is -5 dB. From -30 it is +7, which lifts a -12 peak only to -5.
  const Case cases[] = {
      {{-18, -6}, {}, -5, false},
      {{-30, -12}, {}, 7, false},
      {{-30, -6}, {}, 5, true},                  // +7 dB would put the peak at +1 dBTP
      {{-30, -6}, {true, -23, -3}, 3, true},     // a ceiling of the presenter's own
      {{-30, -6}, {false, -23, -1}, 0, false},  // normalising off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.measured.IntegratedLufs);
    const TNormalisingGain gain = NormalisingGain(c.measured, c.settings);
    EXPECT_DOUBLE_EQ(gain.GainDb, c.gainDb);
    EXPECT_EQ(gain.LoweredForCeiling, c.lowered);
  }
}

TEST(TakeLoudnessTest, KeptTakeMeasuresAtTheTargetAndItsPeakStaysUnderTheCeiling) {
  struct Case {
    double amplitude;
    TNormaliseSettings settings;
    bool lowered;
  };
  for (const Case& c : {Case{0.5, {}, false}, Case{0.02, {}, false},
                        Case{0.5, {true, -3, -1}, true}}) {
    SCOPED_TRACE(c.amplitude);
    test::TempDir folder;
    const TDecodedTake take = ToneTake(c.amplitude);
    // Marks half a second inside each end keep half a second of silence around the tone.
    const TTrimMarks marks{kTakeRate / 2, 9 * kTakeRate / 2};
    const TNormalisingGain gain = NormalisingGain(MeasureLoudness(take, marks), c.settings);
    EXPECT_EQ(gain.LoweredForCeiling, c.lowered);
    const std::string path = folder.File("VT 2026-12-16 14-03-22.flac");
    EXPECT_EQ(WriteProcessedTake(take, marks, gain.GainDb, path), path);

    const TDecodedTake kept = ReadFlacTake(path);
    EXPECT_EQ(kept.Frames(), marks.Frames());
    EXPECT_EQ(kept.BitsPerSample, 24u);
    const TLoudness measured = MeasureLoudness(kept, Whole(kept));
    // The allowance is only a small rounding margin.
    EXPECT_LE(measured.TruePeakDbtp, c.settings.CeilingDbtp + 0.001);
    if (c.lowered) {
      // A lowered gain leaves the take quieter than the target.
      EXPECT_LT(measured.IntegratedLufs, c.settings.TargetLufs - 0.3);
      EXPECT_NEAR(measured.TruePeakDbtp, c.settings.CeilingDbtp, 0.01);
    } else {
      EXPECT_NEAR(measured.IntegratedLufs, c.settings.TargetLufs, 0.3);
    }
    // Exactly one file means the processed take left no partial or temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
  }
}

TEST(ProcessedTakeTest, AFailedWriteLeavesNothingBehindAndTheRecordingUnchanged) {
  test::TempDir folder;
  const std::string path = folder.File("VT 2026-12-16 14-03-22.flac");
  const TDecodedTake take = ToneTake(0.5);
  try {
    // The limit lasts only for the try block and is lifted before the folder is checked.
    test::FileSizeLimit limit(16 * 1024);
    WriteProcessedTake(take, {0, take.Frames()}, -3, path);
    FAIL() << "no error";
  } catch (const ERecorderError& error) {
    EXPECT_STREQ(error.what(),
                 "Cannot write the take (VT 2026-12-16 14-03-22.flac): File too large. The "
                 "recording is unchanged.");
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  // Marks with no frames between them are refused, and nothing is created.
  EXPECT_THROW(WriteProcessedTake(take, {100, 100}, 0, path), ERecorderError);
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
}  // namespace linkdesk
