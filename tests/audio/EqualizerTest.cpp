/*
 * Checks the peaking equalizer on push streams: the change of a tone at and away from a band's
 * centre, several bands in one effect each on its own channels, per-band storage and refusal of
 * bad bands, and staying finite near half the sample rate. Levels are RMS in dB, skipping the
 * first tenth of a second (kSettle) so the filter's start is not measured.
 */
#include <gtest/gtest.h>

#include "PushStream.h"
#include "audio/AudioChannels.h"

namespace linkdesk {
namespace {

constexpr uint32_t kFreq = 48000;
constexpr size_t kFrames = kFreq / 2;
constexpr size_t kSettle = kFreq / 10;

struct TToneCase {
  float Gain;       // dB of the band at 1 kHz
  float Bandwidth;  // octaves
  float Q;
  double Tone;      // Hz
  double Expected;  // dB
};

class EqualizerToneTest : public testing::TestWithParam<TToneCase> {};

TEST_P(EqualizerToneTest, ToneChangesByTheBandsResponse) {
  const TToneCase& c = GetParam();
  TPushStream stream(kFreq, 2);
  const uint32_t fx = BASS_ChannelSetFX(stream.Handle(), kFxPeakEq, 49);
  ASSERT_NE(fx, 0u);
  const TPeakEqParams band{0, c.Bandwidth, c.Q, 1000, c.Gain, -1};
  ASSERT_TRUE(BASS_FXSetParameters(fx, &band));

  // A peak of 0.25 is about -12 dB, so even the 9 dB boost stays below 1.0 (0.25 times 2.82 is
  // about 0.71).
  const std::vector<float> in = Sine(c.Tone, 0.25, kFreq, 2, kFrames);
  const std::vector<float> out = stream.RunThrough(in);
  for (uint32_t ch = 0; ch < 2; ++ch) {
    EXPECT_NEAR(LevelDb(out, 2, ch, kSettle) - LevelDb(in, 2, ch, kSettle), c.Expected, 0.5)
        << "channel " << ch;
  }
}

// Fields run band, bandwidth, q, centre, gain, channel mask. The 125 Hz and 8 kHz tones lie three
// octaves from the 1 kHz centre of a one-octave band and pass unchanged; at the centre the tone
// changes by the full gain.
INSTANTIATE_TEST_SUITE_P(
    Bands, EqualizerToneTest,
    testing::Values(TToneCase{9, 1, 0, 1000, 9}, TToneCase{-12, 1, 0, 1000, -12},
                    TToneCase{9, 1, 0, 125, 0}, TToneCase{-12, 1, 0, 8000, 0},
                    TToneCase{9, 0.1f, 1.41f, 1000, 9},  // q wins over the bandwidth
                    TToneCase{6, 2.5f, 0, 1000, 6}, TToneCase{0, 1, 0, 1000, 0}));

TEST(EqualizerTest, BandsWorkTogetherAndOnlyOnTheirChannels) {
  constexpr uint32_t kChans = 3;  // a pair of channels and one on its own
  TPushStream stream(kFreq, kChans);
  const uint32_t fx = BASS_ChannelSetFX(stream.Handle(), kFxPeakEq, 49);
  // Bits 0 and 2 of the mask pick channels 0 and 2, so at 125 Hz channel 1 keeps its level while
  // the others gain 6 dB.
  const TPeakEqParams low{0, 1, 0, 125, 6, 0b101};  // the first and the third channel
  const TPeakEqParams high{1, 1, 0, 8000, -6, -1};  // all
  ASSERT_TRUE(BASS_FXSetParameters(fx, &low));
  // Band numbers 0 and 1 differ, so the second set adds a band to the same effect instead of
  // replacing the first.
  ASSERT_TRUE(BASS_FXSetParameters(fx, &high));

  const std::vector<float> lowIn = Sine(125, 0.25, kFreq, kChans, kFrames);
  // Both tones run through the same stream one after the other; skipping kSettle frames keeps the
  // change-over out of the measure.
  const std::vector<float> lowOut = stream.RunThrough(lowIn);
  const std::vector<float> highIn = Sine(8000, 0.25, kFreq, kChans, kFrames);
  const std::vector<float> highOut = stream.RunThrough(highIn);
  for (uint32_t ch = 0; ch < kChans; ++ch) {
    EXPECT_NEAR(LevelDb(lowOut, kChans, ch, kSettle) - LevelDb(lowIn, kChans, ch, kSettle),
                ch == 1 ? 0 : 6, 0.5)
        << "channel " << ch;
    EXPECT_NEAR(LevelDb(highOut, kChans, ch, kSettle) - LevelDb(highIn, kChans, ch, kSettle), -6,
                0.5)
        << "channel " << ch;
  }
}

TEST(EqualizerTest, ParametersAreKeptPerBand) {
  TPushStream stream(44100, 1);
  const uint32_t fx = BASS_ChannelSetFX(stream.Handle(), kFxPeakEq, 49);
  TPeakEqParams record{3, 2.5f, 0, 4000, 0, -1};
  ASSERT_TRUE(BASS_FXSetParameters(fx, &record));
  record.gain = -7;
  // Setting band 3 again replaces its values, so the read below gets gain -7.
  ASSERT_TRUE(BASS_FXSetParameters(fx, &record));
  const TPeakEqParams aboveHalfRate{5, 1, 0, 20000, 3, 1};
  ASSERT_TRUE(BASS_FXSetParameters(fx, &aboveHalfRate))
      << "a centre above half the sample rate is kept but passes the sound unchanged";

  TPeakEqParams read;
  // The band to read is chosen by setting read.band before the call.
  read.band = 3;
  ASSERT_TRUE(BASS_FXGetParameters(fx, &read));
  EXPECT_EQ(read.band, 3);
  EXPECT_EQ(read.bandwidth, 2.5f);
  EXPECT_EQ(read.center, 4000);
  EXPECT_EQ(read.gain, -7);
  EXPECT_EQ(read.channel, -1);
  read.band = 5;
  ASSERT_TRUE(BASS_FXGetParameters(fx, &read));
  EXPECT_EQ(read.center, 20000);
  EXPECT_EQ(read.channel, 1);
  read.band = 4;
  EXPECT_FALSE(BASS_FXGetParameters(fx, &read)) << "a band never set";

  // Band numbers -1 and 64, a centre of 0 Hz, and a bandwidth of 0 with q 0 are each refused.
  for (const TPeakEqParams& bad :
       {TPeakEqParams{-1, 1, 0, 1000, 3, -1}, TPeakEqParams{64, 1, 0, 1000, 3, -1},
        TPeakEqParams{0, 1, 0, 0, 3, -1}, TPeakEqParams{0, 0, 0, 1000, 3, -1}}) {
    EXPECT_FALSE(BASS_FXSetParameters(fx, &bad)) << "band " << bad.band;
  }
}

// Every band the Bands dialog allows near half the sample rate stays finite and leaves a 1 kHz
// tone alone, at both rates a station runs.
TEST(EqualizerTest, BandsNearHalfTheSampleRateStayFiniteAndLocal) {
  for (const uint32_t rate : {44100u, 48000u}) {
    const float half = static_cast<float>(rate) / 2;
    // Sixty streams in all: five centres, three bandwidths, two gains, two rates. 20000 Hz lies
    // below half of both rates (22050 and 24000); half times 0.98 is 21609 or 23520 Hz.
    for (const float center : {half - 10, half - 50, half - 100, half * 0.98f, 20000.0f}) {
      for (const float octaves : {1.0f, 2.5f, 6.0f}) {
        for (const float gain : {15.0f, -15.0f}) {
          TPushStream stream(rate, 1);
          const uint32_t fx = BASS_ChannelSetFX(stream.Handle(), kFxPeakEq, 49);
          const TPeakEqParams band{0, octaves, 0, center, gain, -1};
          ASSERT_TRUE(BASS_FXSetParameters(fx, &band));
          const std::vector<float> in = Sine(1000, 0.25, rate, 1, rate / 4);
          const std::vector<float> out = stream.RunThrough(in);
          // A quarter second of tone, skipping the first twentieth (rate/20 frames); output that
          // grew without bound or went NaN would leave the 0.5 dB window.
          EXPECT_NEAR(LevelDb(out, 1, 0, rate / 20) - LevelDb(in, 1, 0, rate / 20), 0, 0.5)
              << rate << " Hz, band at " << center << " Hz, " << octaves << " octaves, " << gain
              << " dB";
        }
      }
    }
  }
}

}  // namespace
}  // namespace linkdesk
