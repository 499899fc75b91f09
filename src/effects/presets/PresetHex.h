#pragma once
// The "Settings" value of the preset files: the preset's values as little-endian bytes, written
// as upper-case hexadecimal digits, two per byte, without separators.
//
// - Equaliser: 12 signed 32-bit gains in whole dB, bands 0 to 11 (96 digits).
// - Compressor: 5 doubles (IEEE 754): gain (dB), threshold (dB), ratio, attack (ms),
//   release (ms) (80 digits).
//
// Decoding accepts any text and never throws: pairs of digits (either letter case) are decoded
// up to the first pair that holds something else or the last, odd digit; every byte not decoded
// that way counts as 0, and bytes beyond the preset's size are ignored. Decoded doubles are
// whatever the bytes say, so a file we did not write may give NaN, infinities or huge values.
//
// Pure functions; any thread.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace linkdesk {

inline constexpr size_t kEqPresetBands = 12;
inline constexpr size_t kCompressorPresetValues = 5;

using TEqPresetGains = std::array<int32_t, kEqPresetBands>;
using TCompressorPresetValues = std::array<double, kCompressorPresetValues>;

std::string EncodeEqPreset(const TEqPresetGains& gains);
TEqPresetGains DecodeEqPreset(std::string_view hex);

std::string EncodeCompressorPreset(const TCompressorPresetValues& values);
TCompressorPresetValues DecodeCompressorPreset(std::string_view hex);

}  // namespace linkdesk
