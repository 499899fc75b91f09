/*
 * Tests the level meter with 10 ms stereo blocks. It checks the peak, held peak and RMS in dBFS,
 * the clip mark, the count of updates and the floor shown for silence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "recorder/LevelMeter.h"

namespace linkdesk {
namespace {

constexpr uint32_t kRate = 48000;

// A stereo sine of 1 kHz, both channels alike.
std::vector<float> Sine(float amplitude, uint32_t frames) {
  std::vector<float> samples;
  for (uint32_t i = 0; i < frames; ++i) {
    const auto value = static_cast<float>(
        amplitude * std::sin(2.0 * std::numbers::pi * 1000.0 * i / kRate));
    samples.push_back(value);
    samples.push_back(value);
  }
  return samples;
}

void MeasureSeconds(TLevelMeter& meter, const std::vector<float>& block, double seconds) {
  const auto frames = static_cast<uint32_t>(block.size() / 2);
  // Adds one block's duration per call, so 480-frame blocks at 48000 Hz cover 2 s in 200 calls,
  // the count that Updates is checked against.
  for (double done = 0; done < seconds; done += static_cast<double>(frames) / kRate) {
    meter.Measure(block.data(), frames, 2);
  }
}

TEST(LevelMeterTest, PeakAndRmsOfASineInDbfs) {
  struct Case {
    float amplitude;
    float peakDb;
  };
  // The peak in dB is 20·log10 of the amplitude: 0.5 gives -6.0206 and 0.01 gives -40.
  for (const Case& c : {Case{1.0f, 0.0f}, Case{0.5f, -6.0206f}, Case{0.01f, -40.0f}}) {
    TLevelMeter meter(kRate);
    MeasureSeconds(meter, Sine(c.amplitude, 480), 2.0);  // 10 ms blocks
    const TLevelReading reading = meter.Reading();
    EXPECT_NEAR(reading.PeakDb, c.peakDb, 0.01) << c.amplitude;
    EXPECT_NEAR(reading.HoldDb, c.peakDb, 0.01) << c.amplitude;
    // A sine's RMS is its peak divided by √2, which is 3.0103 dB lower, once the meter's averaging
    // has settled.
    EXPECT_NEAR(reading.RmsDb, c.peakDb - 3.0103f, 0.05) << c.amplitude;  // settled
    EXPECT_EQ(reading.Clipped, c.amplitude >= 1.0f) << c.amplitude;
    EXPECT_EQ(reading.Updates, 200u);
  }
}

TEST(LevelMeterTest, SilenceShowsTheFloor) {
  TLevelMeter meter(kRate);
  EXPECT_EQ(meter.Reading().PeakDb, kMeterFloorDb);
  // 960 samples are 480 stereo frames, one 10 ms block.
  MeasureSeconds(meter, std::vector<float>(960, 0.0f), 0.5);
  EXPECT_EQ(meter.Reading().PeakDb, kMeterFloorDb);
  EXPECT_EQ(meter.Reading().RmsDb, kMeterFloorDb);
  // Amplitudes too small to show map to the same floor.
  EXPECT_EQ(AmplitudeToDb(1e-9f), kMeterFloorDb);
}

TEST(LevelMeterTest, HoldKeepsAPeakForASecondAndAHalfAndTheClipMarkUntilReset) {
  TLevelMeter meter(kRate);
  MeasureSeconds(meter, Sine(1.0f, 480), 0.01);
  // After one full-scale block, 1.4 s at 0.1 (-20 dB) is still within the hold, so HoldDb stays at
  // 0 dB.
  MeasureSeconds(meter, Sine(0.1f, 480), 1.4);
  EXPECT_NEAR(meter.Reading().HoldDb, 0.0f, 0.01);
  EXPECT_NEAR(meter.Reading().PeakDb, -20.0f, 0.01);
  EXPECT_TRUE(meter.Reading().Clipped);
  // 0.2 s more puts the full-scale peak 1.6 s back, past the hold, while the clip mark stays until
  // ResetClip.
  MeasureSeconds(meter, Sine(0.1f, 480), 0.2);
  EXPECT_NEAR(meter.Reading().HoldDb, -20.0f, 0.01);
  EXPECT_TRUE(meter.Reading().Clipped);
  meter.ResetClip();
  EXPECT_FALSE(meter.Reading().Clipped);
}

}  // namespace
}  // namespace linkdesk
