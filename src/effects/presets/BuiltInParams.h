#pragma once
// Reading and writing the Params lines of the built-in effects as their settings windows do:
// the equaliser keeps one whole dB gain per band in use, the compressor five values (gain,
// threshold, ratio, attack, release), the gain one level. Every value read is clamped to the
// range of its settings window, so a hand-edited or foreign value cannot blow the sound up.
// Decimal values are single-precision
// numbers written with '.' in general format with at most 15 significant digits, so 2.5 is
// written "2.5" and the float nearest 1.1 "1.10000002384186". A line that does not parse
// counts as 0.
//
// Pure functions; any thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "effects/presets/PresetHex.h"

namespace linkdesk {

// The same twelve bands and five values as a preset holds.
inline constexpr size_t kEqBands = kEqPresetBands;
inline constexpr size_t kCompressorValues = kCompressorPresetValues;

using TEqBandGains = TEqPresetGains;
using TCompressorValues = std::array<float, kCompressorValues>;

struct TValueRange {
  float Min;
  float Max;
};
// The compressor's five values (dB, dB, ratio, ms, ms) and the gain's level (dB).
inline constexpr std::array<TValueRange, kCompressorValues> kCompressorRanges = {
    {{-30, 30}, {-30, 0}, {1, 20}, {1, 1000}, {1, 2000}}};
inline constexpr TValueRange kGainRange = {-30, 30};

// Gain 4 dB, threshold -16 dB, ratio 5, attack 10 ms, release 200 ms.
inline constexpr TCompressorValues kCompressorResetValues = {4, -16, 5, 10, 200};

// The gains of the first 12 lines, each clamped to -range .. range (range from 0); missing lines
// give 0, further lines are ignored.
TEqBandGains ReadEqGains(const std::vector<std::string>& params, int32_t range);
// gain clamped to -range .. range (range from 0).
int32_t ClampEqGain(int32_t gain, int32_t range);
// One line per gain.
std::vector<std::string> EqParamsFromGains(std::span<const int32_t> gains);

// The five values when params has exactly five lines; nothing otherwise.
std::optional<TCompressorValues> ReadCompressorParams(const std::vector<std::string>& params);
// The level when params has exactly one line; 0 otherwise.
float ReadGainParam(const std::vector<std::string>& params);
// One line per value (the compressor's five, the gain's one).
std::vector<std::string> ParamsFromValues(std::span<const float> values);

}  // namespace linkdesk
