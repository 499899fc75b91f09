/*
 * Tests the gain DSP callback directly on float buffers. It multiplies each whole 32-bit sample by
 * a factor derived from TGainData::Level in decibels. It leaves the buffer untouched at 0 dB or
 * without a record, and ignores trailing bytes that do not form a whole sample.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "effects/chain/IntegratedDSPGain.h"

namespace linkdesk {
namespace {

const std::vector<float> kSamples = {1.0f, -0.5f, 0.25f, -1.0f, 0.001f, 0.0f};

// Runs the callback over a copy of the samples, passing the length in bytes, not in samples.
std::vector<float> Processed(double level, std::vector<float> samples = kSamples) {
  TGainData data;
  data.Level = level;
  GainDSPProc(1, 2, samples.data(), static_cast<uint32_t>(samples.size() * sizeof(float)), &data);
  return samples;
}

TEST(GainDSPProcTest, ScalesEverySampleByTheLimitedLevel) {
  const struct {
    double level;
    // The factor is 10^(level/20) with the level limited to -60..50 dB. So 20 dB gives 10, and 100
    // dB gives the same 316.23 as 50 dB.
    double factor;
  } cases[] = {
      {6, 1.99526231496888},  {-6, 0.501187233627272}, {20, 10},
      {50, 316.227766016838}, {100, 316.227766016838}, {-60, 0.001},
      {-100, 0.001},
  };
  for (const auto& c : cases) {
    const std::vector<float> out = Processed(c.level);
    for (size_t i = 0; i < kSamples.size(); ++i) {
      EXPECT_FLOAT_EQ(out[i], static_cast<float>(kSamples[i] * c.factor))
          << "level " << c.level << " sample " << i;
    }
  }
}

TEST(GainDSPProcTest, ZeroDecibelsLeavesTheBufferBitForBit) {
  // A multiplication by 1 would keep all of these but the signalling NaN, which it quiets.
  const std::vector<float> odd = {std::numeric_limits<float>::signaling_NaN(),
                                  std::numeric_limits<float>::quiet_NaN(), -0.0f,
                                  std::numeric_limits<float>::denorm_min(), 3e38f};
  // Bytes are compared rather than floats, since NaN never compares equal and -0.0f equals 0.0f.
  const std::vector<float> out = Processed(0, odd);
  EXPECT_EQ(std::memcmp(out.data(), odd.data(), odd.size() * sizeof(float)), 0);
}

TEST(GainDSPProcTest, TouchesNoPartialSampleAndNeedsItsRecord) {
  TGainData data;
  data.Level = 6;
  // One whole sample followed by three bytes of a cut one.
  unsigned char bytes[7] = {0, 0, 0, 0, 5, 6, 7};
  const float half = 0.5f;
  std::memcpy(bytes, &half, sizeof half);
  GainDSPProc(1, 2, bytes, sizeof bytes, &data);
  float scaled = 0;
  std::memcpy(&scaled, bytes, sizeof scaled);
  EXPECT_FLOAT_EQ(scaled, 0.5f * 1.99526231f);
  EXPECT_EQ(bytes[4], 5);
  EXPECT_EQ(bytes[6], 7);

  // Fewer than four bytes hold no sample, so nothing changes.
  unsigned char tiny[3] = {9, 9, 9};
  GainDSPProc(1, 2, tiny, sizeof tiny, &data);
  EXPECT_EQ(tiny[0], 9);

  std::vector<float> samples = kSamples;
  GainDSPProc(1, 2, samples.data(), static_cast<uint32_t>(samples.size() * sizeof(float)), nullptr);
  EXPECT_EQ(samples, kSamples);
}

}  // namespace
}  // namespace linkdesk
