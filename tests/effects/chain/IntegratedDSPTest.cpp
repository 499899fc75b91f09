/*
 * Drives the built-in gain, equaliser and compressor effects through a real decoding push stream.
 * Each test attaches an effect with SetDSP, writes parameter lines into the shared TDSPItemC and
 * applies them with UpdateDSP. It then compares the settled peak of a pushed sine. Fixture members
 * are built in declaration order, so the effects environment exists before the channel is created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "audio/AudioChannels.h"
#include "effects/EffectsEnvironment.h"
#include "effects/chain/DSPItem.h"
#include "effects/chain/IntegratedDSPCompressor.h"
#include "effects/chain/IntegratedDSPEq.h"
#include "effects/chain/IntegratedDSPGain.h"

namespace linkdesk {
namespace {

using test::EffectsEnvironment;

constexpr uint32_t kRate = 44100;
constexpr size_t kFrames = 8820;  // 200 ms, mono

// One 200 ms mono buffer holding a sine at the given frequency and peak amplitude, sampled at
// kRate.
std::vector<float> Sine(double frequency, double amplitude) {
  std::vector<float> samples(kFrames);
  for (size_t i = 0; i < kFrames; ++i) {
    samples[i] = static_cast<float>(
        amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / kRate));
  }
  return samples;
}

// The largest magnitude of the last half of the samples, after the effects settled.
float SettledPeak(const std::vector<float>& samples) {
  float peak = 0;
  for (size_t i = samples.size() / 2; i < samples.size(); ++i) {
    peak = std::max(peak, std::fabs(samples[i]));
  }
  return peak;
}

// A mono push stream whose data is pulled through its effects.
class PushChannel {
 public:
  // A decode-only stream fed by BASS_StreamPutData. A zero handle means creation failed, which the
  // gain test asserts against.
  PushChannel() : handle_(BASS_StreamCreate(kRate, 1, kStreamDecode, kStreamProcPush, nullptr)) {}
  ~PushChannel() { BASS_StreamFree(handle_); }
  PushChannel(const PushChannel&) = delete;
  PushChannel& operator=(const PushChannel&) = delete;

  uint32_t Handle() const { return handle_; }

  // Pushes the whole input and then pulls the same number of bytes, so the attached effects run
  // over exactly this buffer.
  std::vector<float> Through(const std::vector<float>& input) const {
    const auto bytes = static_cast<uint32_t>(input.size() * sizeof(float));
    EXPECT_GE(BASS_StreamPutData(handle_, input.data(), bytes), 0);
    std::vector<float> output(input.size());
    EXPECT_EQ(BASS_ChannelGetData(handle_, output.data(), bytes), static_cast<int32_t>(bytes));
    return output;
  }

 private:
  uint32_t handle_;
};

class IntegratedDSPTest : public ::testing::Test {
 protected:
  EffectsEnvironment env;
  PushChannel channel;
  TDSPItemC item;
};

TEST_F(IntegratedDSPTest, TheGainScalesTheSoundOfARealChannel) {
  ASSERT_NE(channel.Handle(), 0u);
  const std::vector<float> sine = Sine(440, 0.25);
  TIntegratedDSPGain gain(item, channel.Handle());
  gain.SetDSP(true);
  ASSERT_NE(gain.GetHFX(), 0u);

  item.Params = {"6"};
  gain.UpdateDSP();
  EXPECT_NEAR(SettledPeak(channel.Through(sine)), 0.25 * 1.99526, 1e-4);  // twice as loud

  item.Params = {"0"};
  gain.UpdateDSP();
  const std::vector<float> same = channel.Through(sine);
  EXPECT_EQ(std::memcmp(same.data(), sine.data(), sine.size() * sizeof(float)), 0);

  item.Params = {"-6", "extra"};  // not one line: the level stays
  gain.UpdateDSP();
  EXPECT_EQ(gain.Level(), 0);

  item.Params = {"-20"};
  gain.UpdateDSP();
  // After detaching, the channel passes the sine unchanged even though the last level set was -20
  // dB.
  gain.SetDSP(false);
  EXPECT_EQ(gain.GetHFX(), 0u);
  EXPECT_EQ(SettledPeak(channel.Through(sine)), SettledPeak(sine));
}

TEST_F(IntegratedDSPTest, TheEqualiserLiftsTheBandOfASineAndLeavesOtherLayoutsAlone) {
  const std::vector<float> sine = Sine(1000, 0.1);
  TIntegratedDSPEq eq(item, channel.Handle());
  eq.SetDSP(true);
  ASSERT_NE(eq.GetHFX(), 0u);
  EXPECT_NEAR(SettledPeak(channel.Through(sine)), 0.1, 1e-3);  // every band at 0 dB

  // Band 5 (1000 Hz) at 12 dB, beyond the window's range of 10 dB: lifted by 10 dB.
  item.Params = {"0", "0", "0", "0", "0", "12", "0", "0", "0", "0"};
  eq.UpdateDSP();
  const float lifted = SettledPeak(channel.Through(sine));
  // 10 dB is a factor of about 3.16, so the peak should land between 0.29 and 0.34.
  EXPECT_GT(lifted, 0.1 * 2.9);
  EXPECT_LT(lifted, 0.1 * 3.4);

  // Another line count than BandsNum changes nothing.
  env.Ini().BandsNum = 12;
  item.Params = {"0", "0", "0", "0", "0", "-12", "0", "0", "0", "0"};
  eq.UpdateDSP();
  // The peak still matches the lifted one, so the -12 dB request was ignored.
  EXPECT_NEAR(SettledPeak(channel.Through(sine)), lifted, 1e-3);

  // A new attachment starts again at 0 dB in every band.
  env.Ini().BandsNum = 10;
  eq.SetDSP(true);
  EXPECT_NEAR(SettledPeak(channel.Through(sine)), 0.1, 1e-3);
  eq.SetDSP(false);
  EXPECT_EQ(eq.GetHFX(), 0u);
}

TEST_F(IntegratedDSPTest, TheCompressorTamesALoudSineAndKeepsItsParametersOnAWrongLineCount) {
  const std::vector<float> loud = Sine(440, 0.5);
  TIntegratedDSPCompressor compressor(item, channel.Handle());
  compressor.SetDSP(true);
  const uint32_t attached = compressor.GetHFX();
  ASSERT_NE(attached, 0u);
  compressor.SetDSP(true);
  EXPECT_EQ(compressor.GetHFX(), attached);  // stays as it is

  // These five lines bring the 0.5 peak of the loud sine below 0.25.
  item.Params = {"0", "-30", "10", "1", "50"};
  compressor.UpdateDSP();
  const float tamed = SettledPeak(channel.Through(loud));
  EXPECT_LT(tamed, 0.25);

  // Six lines instead of five are ignored, so the peak stays near the tamed one.
  item.Params = {"0", "0", "1", "1", "50", "7"};
  compressor.UpdateDSP();
  EXPECT_NEAR(SettledPeak(channel.Through(loud)), tamed, 0.01);

  compressor.SetDSP(false);
  EXPECT_EQ(compressor.GetHFX(), 0u);
  // Once detached, the sine passes at its full 0.5 peak.
  EXPECT_NEAR(SettledPeak(channel.Through(loud)), 0.5, 1e-3);
}

}  // namespace
}  // namespace linkdesk
