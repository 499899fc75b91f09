// A real plug-in on a real channel of the audio layer: the sound pulled from a push stream has
// run through the plug-in, at the level its parameter asks for.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "VstLibrary.h"
#include "audio/AudioChannels.h"
#include "support/EnvironmentOverride.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::VstLibrary;

constexpr uint32_t kRate = 48000;
constexpr uint32_t kChans = 2;
constexpr float kToneLevel = 0.5f;
// 3 Band EQ's "Master" runs from -24 dB (0.0) to +24 dB (1.0).
constexpr int32_t kMaster = 3;

// Pushes one second of a 1 kHz tone through the stream and returns the RMS level of the last
// quarter second of what comes out, in dB relative to the tone.
double OutputLevelDb(uint32_t Stream) {
  std::vector<float> samples(kRate * kChans);
  for (uint32_t f = 0; f < kRate; ++f) {
    const float value =
        kToneLevel * static_cast<float>(std::sin(2.0 * std::numbers::pi * 1000.0 * f / kRate));
    for (uint32_t c = 0; c < kChans; ++c) samples[f * kChans + c] = value;
  }
  const auto bytes = static_cast<uint32_t>(samples.size() * sizeof(float));
  EXPECT_GE(BASS_StreamPutData(Stream, samples.data(), bytes), 0);
  std::vector<float> out(samples.size());
  EXPECT_EQ(BASS_ChannelGetData(Stream, out.data(), bytes), static_cast<int32_t>(bytes));
  double sum = 0.0;
  const size_t first = out.size() * 3 / 4;
  for (size_t i = first; i < out.size(); ++i) sum += double{out[i]} * out[i];
  const double rms = std::sqrt(sum / static_cast<double>(out.size() - first));
  return 20.0 * std::log10(rms / (kToneLevel / std::numbers::sqrt2));
}

TEST(VstSoundTest, GainParameterOfARealPluginSetsTheLevelOfAPushStream) {
  test::TempDir folder, cache;
  test::EnvironmentOverride cacheHome("XDG_CACHE_HOME", cache.Path());
  std::filesystem::create_symlink("/usr/lib/vst/3BandEQ-vst.so", folder.File("eq.so"));
  const std::string path = folder.File("eq.so");

  const uint32_t stream = BASS_StreamCreate(kRate, kChans, kStreamDecode, kStreamProcPush, nullptr);
  ASSERT_NE(stream, 0u);
  const uint32_t vst = VstLibrary().ChannelSetDSP(stream, path.c_str(), 0, 1);
  ASSERT_NE(vst, 0u);
  TBassVstInfo info;
  ASSERT_TRUE(VstLibrary().GetInfo(vst, &info));
  EXPECT_EQ(info.channelFreq, kRate);
  EXPECT_EQ(info.channelChans, kChans);

  ASSERT_TRUE(VstLibrary().SetParam(vst, kMaster, 0.0f));
  EXPECT_NEAR(OutputLevelDb(stream), -24.0, 1.0);
  ASSERT_TRUE(VstLibrary().SetParam(vst, kMaster, 0.5f));
  EXPECT_NEAR(OutputLevelDb(stream), 0.0, 1.0);

  // Detached, the tone passes unchanged at any setting the plug-in had.
  ASSERT_TRUE(VstLibrary().SetParam(vst, kMaster, 0.0f));
  EXPECT_TRUE(VstLibrary().ChannelRemoveDSP(stream, vst));
  EXPECT_NEAR(OutputLevelDb(stream), 0.0, 0.01);
  EXPECT_TRUE(BASS_StreamFree(stream));
}

}  // namespace
}  // namespace linkdesk
