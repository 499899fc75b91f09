/*
 * Encodes preset arrays as little-endian upper-case hex and decodes them back. Encoding splits
 * each value into bytes, low byte first, two digits per byte. Decoding first turns the text into a
 * fixed-size byte array, stopping at the first bad pair, then rebuilds each value from its bytes;
 * doubles travel as their raw 64-bit pattern.
 */
#include "effects/presets/PresetHex.h"

#include <bit>
#include <charconv>

namespace linkdesk {
namespace {

// Bytes decoded from hex up to the first bad pair; the rest stay 0.
template <size_t Size>
std::array<uint8_t, Size> BytesFromHex(std::string_view hex) {
  std::array<uint8_t, Size> bytes{};
  // 2 * i + 1 < hex.size() requires both digits of pair i, so a trailing odd digit is never read:
  // "0A1" gives byte 0x0A, then zeros.
  for (size_t i = 0; i < Size && 2 * i + 1 < hex.size(); ++i) {
    // Unsigned, so a sign is no digit; two digits always fit a byte.
    const char* pair = hex.data() + 2 * i;
    const auto [end, error] = std::from_chars(pair, pair + 2, bytes[i], 16);
    // from_chars may stop after one digit, as in "A-"; such a pair counts as bad too.
    if (error != std::errc() || end != pair + 2) {
      bytes[i] = 0;
      break;
    }
  }
  return bytes;
}

template <class Unsigned>
void AppendLittleEndianHex(std::string& hex, Unsigned value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (size_t i = 0; i < sizeof(Unsigned); ++i) {
    const auto byte = static_cast<uint8_t>(value >> (8 * i));
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
}

template <class Unsigned, size_t Size>
Unsigned LittleEndianAt(const std::array<uint8_t, Size>& bytes, size_t offset) {
  Unsigned value = 0;
  for (size_t i = 0; i < sizeof(Unsigned); ++i) {
    value |= static_cast<Unsigned>(static_cast<Unsigned>(bytes[offset + i]) << (8 * i));
  }
  return value;
}

}  // namespace

std::string EncodeEqPreset(const TEqPresetGains& gains) {
  std::string hex;
  hex.reserve(2 * sizeof(gains));
  // Going through uint32_t keeps the two's-complement bytes of a negative gain: -3 is written
  // "FDFFFFFF".
  for (const int32_t gain : gains) AppendLittleEndianHex(hex, static_cast<uint32_t>(gain));
  return hex;
}

TEqPresetGains DecodeEqPreset(std::string_view hex) {
  const auto bytes = BytesFromHex<sizeof(TEqPresetGains)>(hex);
  TEqPresetGains gains{};
  for (size_t i = 0; i < gains.size(); ++i) {
    gains[i] = static_cast<int32_t>(LittleEndianAt<uint32_t>(bytes, i * sizeof(uint32_t)));
  }
  return gains;
}

std::string EncodeCompressorPreset(const TCompressorPresetValues& values) {
  std::string hex;
  hex.reserve(2 * sizeof(values));
  for (const double value : values) AppendLittleEndianHex(hex, std::bit_cast<uint64_t>(value));
  return hex;
}

TCompressorPresetValues DecodeCompressorPreset(std::string_view hex) {
  const auto bytes = BytesFromHex<sizeof(TCompressorPresetValues)>(hex);
  TCompressorPresetValues values{};
  for (size_t i = 0; i < values.size(); ++i) {
    values[i] = std::bit_cast<double>(LittleEndianAt<uint64_t>(bytes, i * sizeof(uint64_t)));
  }
  return values;
}

}  // namespace linkdesk
