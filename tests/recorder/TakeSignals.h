#pragma once
// Generated sound for the take editing tests: silence and sine tones, mono at 48 kHz.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace linkdesk::test {

inline constexpr uint32_t kTakeRate = 48000;

// Appends seconds of a 1 kHz sine of amplitude (0: silence) to samples.
inline void AppendTone(std::vector<float>& samples, double seconds, double amplitude) {
  const auto frames = static_cast<size_t>(seconds * kTakeRate);
  for (size_t i = 0; i < frames; ++i) {
    samples.push_back(static_cast<float>(
        amplitude * std::sin(2.0 * std::numbers::pi * 1000.0 * static_cast<double>(i) / kTakeRate)));
  }
}

}  // namespace linkdesk::test
