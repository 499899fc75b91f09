/*
 * Recognizes a FLAC stream from its first bytes and reads sample rate, channel count and total
 * samples from its STREAMINFO block. ReadFlacInfo checks the signature and the first block header,
 * then a most-significant-bit-first reader walks the 34-byte block field by field; DurationSeconds
 * turns the result into whole seconds.
 */
#include "FlacInfo.h"

#include <cstdint>

namespace linkdesk::sim {
namespace {

constexpr size_t kStreamInfoLength = 34;

// Big-endian bit reader over the STREAMINFO block.
class BitReader {
 public:
  explicit BitReader(std::string_view data) : data_(data) {}
  uint64_t Read(unsigned bits) {
    uint64_t value = 0;
    for (unsigned i = 0; i < bits; ++i, ++position_) {
      const auto byte = static_cast<unsigned char>(data_[position_ / 8]);
      // position_ counts bits from the start of the view; bit 0 is the top bit of the first byte.
      value = (value << 1) | ((byte >> (7 - position_ % 8)) & 1);
    }
    return value;
  }

 private:
  std::string_view data_;
  size_t position_ = 0;
};

}  // namespace

int FlacInfo::DurationSeconds() const {
  if (SampleRate == 0) return 0;
  // Rounds to nearest: 66150 samples at 44100 Hz give (66150 + 22050) / 44100 = 2.
  return static_cast<int>((TotalSamples + SampleRate / 2) / SampleRate);
}

std::optional<FlacInfo> ReadFlacInfo(std::string_view data) {
  // 4 signature bytes, a 4-byte block header and the 34-byte block; with this size checked, the
  // bit reader never reads past its view.
  if (data.size() < 8 + kStreamInfoLength || data.substr(0, 4) != "fLaC") return std::nullopt;
  const auto header = [&](size_t i) { return static_cast<unsigned char>(data[4 + i]); };
  // The first metadata block must be STREAMINFO (type 0) of exactly 34 bytes.
  const unsigned type = header(0) & 0x7F;
  const size_t length = (size_t{header(1)} << 16) | (size_t{header(2)} << 8) | header(3);
  if (type != 0 || length != kStreamInfoLength) return std::nullopt;

  BitReader bits(data.substr(8, kStreamInfoLength));
  const auto minBlock = bits.Read(16);
  const auto maxBlock = bits.Read(16);
  bits.Read(24);  // minimum frame size
  bits.Read(24);  // maximum frame size
  FlacInfo info;
  info.SampleRate = static_cast<unsigned>(bits.Read(20));
  info.Channels = static_cast<unsigned>(bits.Read(3)) + 1;
  bits.Read(5);  // bits per sample - 1
  info.TotalSamples = bits.Read(36);
  // FLAC allows no block size below 16, and a zero rate would make DurationSeconds meaningless.
  if (minBlock < 16 || maxBlock < minBlock || info.SampleRate == 0) return std::nullopt;
  return info;
}

}  // namespace linkdesk::sim
