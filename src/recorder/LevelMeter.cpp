/*
 * Computes each block's peak, an exponentially smoothed RMS and a timed peak hold from interleaved
 * floats. It converts them to dBFS and publishes them as atomics, which Reading collects from
 * another thread.
 */
#include "recorder/LevelMeter.h"

#include <algorithm>
#include <cmath>

namespace linkdesk {
namespace {

constexpr double kRmsWindowSeconds = 0.3;
constexpr double kHoldSeconds = 1.5;

}  // namespace

float AmplitudeToDb(float amplitude) {
  // The negated test sends zero, negatives and NaN to the floor. E.g. 0.5 gives about -6.02 dB,
  // while 1e-6 gives -120 and is raised to -90.
  if (!(amplitude > 0.0f)) return kMeterFloorDb;
  return std::max(kMeterFloorDb, 20.0f * std::log10(amplitude));
}

TLevelMeter::TLevelMeter(uint32_t sampleRate) : sampleRate_(sampleRate) {}

void TLevelMeter::Measure(const float* samples, uint32_t frames, uint32_t channels) {
  const size_t count = static_cast<size_t>(frames) * channels;
  if (count == 0) return;
  float peak = 0.0f;
  double sumSquares = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const float magnitude = std::fabs(samples[i]);
    peak = std::max(peak, magnitude);
    sumSquares += static_cast<double>(samples[i]) * samples[i];
  }

  // An exponential average whose time constant is the RMS window, whatever the block size.
  const double blockSeconds = static_cast<double>(frames) / sampleRate_;
  // E.g. 480 frames at 48 kHz last 0.01 s, so weight = 1 - exp(-0.01/0.3) ≈ 0.033. A single 0.3 s
  // block would weigh about 0.63.
  const double weight = 1.0 - std::exp(-blockSeconds / kRmsWindowSeconds);
  meanSquare_ += weight * (sumSquares / static_cast<double>(count) - meanSquare_);

  holdAgeFrames_ += frames;
  // The hold follows any equal or higher peak at once. Otherwise it drops to the current block's
  // peak after more than 1.5 s without one (72000 frames at 48 kHz).
  if (peak >= hold_ || holdAgeFrames_ > static_cast<uint64_t>(kHoldSeconds * sampleRate_)) {
    hold_ = peak;
    holdAgeFrames_ = 0;
  }

  peakDb_.store(AmplitudeToDb(peak), std::memory_order_relaxed);
  rmsDb_.store(AmplitudeToDb(static_cast<float>(std::sqrt(meanSquare_))),
               std::memory_order_relaxed);
  holdDb_.store(AmplitudeToDb(hold_), std::memory_order_relaxed);
  if (peak >= 1.0f) clipped_.store(true, std::memory_order_relaxed);
  // The release pairs with the acquire in Reading, so a reader that sees a new count also sees
  // that block's stores.
  updates_.fetch_add(1, std::memory_order_release);
}

TLevelReading TLevelMeter::Reading() const {
  TLevelReading reading;
  reading.Updates = updates_.load(std::memory_order_acquire);
  reading.PeakDb = peakDb_.load(std::memory_order_relaxed);
  reading.RmsDb = rmsDb_.load(std::memory_order_relaxed);
  reading.HoldDb = holdDb_.load(std::memory_order_relaxed);
  reading.Clipped = clipped_.load(std::memory_order_relaxed);
  return reading;
}

}  // namespace linkdesk
