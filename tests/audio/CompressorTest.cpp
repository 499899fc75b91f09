/*
 * Measures the compressor on a stereo 48 kHz push stream: a one-second sine goes through it, and
 * the RMS change over the second half, once settled, is compared with what threshold, ratio and
 * gain predict. A second test reads parameters back and checks the channel mask.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PushStream.h"
#include "audio/AudioChannels.h"

namespace linkdesk {
namespace {

constexpr uint32_t kFreq = 48000;

struct TLevelCase {
  double InputDb;  // peak level of the tone
  TCompressor2Params Params;
  double ExpectedChange;  // dB, once settled
};

class CompressorLevelTest : public testing::TestWithParam<TLevelCase> {};

TEST_P(CompressorLevelTest, SettledToneFollowsRatioThenGain) {
  const TLevelCase& c = GetParam();
  TPushStream stream(kFreq, 2);
  const uint32_t fx = BASS_ChannelSetFX(stream.Handle(), kFxCompressor2, 49);
  ASSERT_NE(fx, 0u);
  ASSERT_TRUE(BASS_FXSetParameters(fx, &c.Params));

  const std::vector<float> in = Sine(1000, std::pow(10.0, c.InputDb / 20), kFreq, 2, kFreq);
  const std::vector<float> out = stream.RunThrough(in);
  for (uint32_t ch = 0; ch < 2; ++ch) {
    EXPECT_NEAR(LevelDb(out, 2, ch, kFreq / 2) - LevelDb(in, 2, ch, kFreq / 2), c.ExpectedChange,
                1.0)
        << "channel " << ch;
  }
}

// Fields run gain, threshold, ratio, two timing values, then the channel mask. First case: a -3 dB
// peak is 12 dB over the -15 dB threshold and ratio 3 keeps 4 dB of it, so the level falls 8 dB;
// the initial parameters give the same -8. Third case: 20 dB over -26 at ratio 5 keeps 4, a fall
// of 16.
INSTANTIATE_TEST_SUITE_P(
    Levels, CompressorLevelTest,
    testing::Values(TLevelCase{-3, {0, -15, 3, 10, 200, -1}, -8},    // 12 dB over, a third kept
                    TLevelCase{-3, {6, -15, 3, 10, 200, -1}, -2},    // then 6 dB of gain
                    TLevelCase{-6, {0, -26, 5, 1, 100, -1}, -16},
                    TLevelCase{-30, {4, -15, 3, 10, 200, -1}, 4},    // below: gain only
                    TLevelCase{-3, {0, -15, 0.5f, 10, 200, -1}, 0},  // ratio below 1: none
                    TLevelCase{-3, {}, -8}));                        // the initial parameters

TEST(CompressorTest, ParametersReadBackAndSelectChannels) {
  TPushStream stream(kFreq, 2);
  const uint32_t fx = BASS_ChannelSetFX(stream.Handle(), kFxCompressor2, 49);
  // Filled with ones, so a call that wrote nothing cannot pass as the initial values.
  TCompressor2Params read{1, 1, 1, 1, 1, 1};
  ASSERT_TRUE(BASS_FXGetParameters(fx, &read));
  EXPECT_EQ(read.threshold, TCompressor2Params{}.threshold) << "initial parameters";
  EXPECT_EQ(read.ratio, TCompressor2Params{}.ratio);

  // Mask 0b10 is channel 1 alone. The full-scale tone is 0 dB, 20 over the threshold; ratio 4
  // keeps 5, so channel 1 falls 15 dB while channel 0 stays within 0.01 dB.
  const TCompressor2Params rightOnly{0, -20, 4, 5, 100, 0b10};
  ASSERT_TRUE(BASS_FXSetParameters(fx, &rightOnly));
  ASSERT_TRUE(BASS_FXGetParameters(fx, &read));
  EXPECT_EQ(read.ratio, 4);
  EXPECT_EQ(read.channel, 0b10);
  const TCompressor2Params notANumber{NAN, -20, 4, 5, 100, -1};
  EXPECT_FALSE(BASS_FXSetParameters(fx, &notANumber));

  const std::vector<float> in = Sine(1000, 1, kFreq, 2, kFreq);
  const std::vector<float> out = stream.RunThrough(in);
  EXPECT_NEAR(LevelDb(out, 2, 0, kFreq / 2) - LevelDb(in, 2, 0, kFreq / 2), 0, 0.01);
  EXPECT_NEAR(LevelDb(out, 2, 1, kFreq / 2) - LevelDb(in, 2, 1, kFreq / 2), -15, 1.0);
}

}  // namespace
}  // namespace linkdesk
