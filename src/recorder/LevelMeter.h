#pragma once
// The level of the sound after the chain: peak and RMS in dBFS, a peak hold and a clip mark.
//
// TLevelMeter measures on the capture thread, block by block, and publishes each block's reading
// through atomics, so the window may read it at any time from the UI thread (the fields of one
// reading may come from neighbouring blocks, which a meter never shows). Measuring allocates
// nothing and takes no lock.

#include <atomic>
#include <cstdint>

namespace linkdesk {

inline constexpr float kMeterFloorDb = -90.0f;  // silence is shown as this level

struct TLevelReading {
  float PeakDb = kMeterFloorDb;  // highest sample of the last block
  float RmsDb = kMeterFloorDb;   // root mean square over about the last 300 ms
  float HoldDb = kMeterFloorDb;  // highest peak of about the last 1.5 s
  bool Clipped = false;          // a sample reached 0 dBFS since the last ResetClip
  uint64_t Updates = 0;          // blocks measured so far
};

// 20·log10(amplitude), never below kMeterFloorDb.
float AmplitudeToDb(float amplitude);

class TLevelMeter {
 public:
  explicit TLevelMeter(uint32_t sampleRate);

  // Capture thread: measures one block of interleaved samples.
  void Measure(const float* samples, uint32_t frames, uint32_t channels);

  // Any thread.
  TLevelReading Reading() const;
  void ResetClip() { clipped_.store(false, std::memory_order_relaxed); }

 private:
  uint32_t sampleRate_;
  // Capture thread only.
  double meanSquare_ = 0.0;
  float hold_ = 0.0f;
  uint64_t holdAgeFrames_ = 0;

  std::atomic<float> peakDb_{kMeterFloorDb};
  std::atomic<float> rmsDb_{kMeterFloorDb};
  std::atomic<float> holdDb_{kMeterFloorDb};
  std::atomic<bool> clipped_{false};
  std::atomic<uint64_t> updates_{0};
};

}  // namespace linkdesk
