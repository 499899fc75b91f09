#include "api/Base64.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace linkdesk {
namespace {

constexpr char kAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Two output characters for every 12-bit value: one table look-up per half of a 3-byte group.
constexpr std::array<char, 2 * 4096> MakePairTable() {
  std::array<char, 2 * 4096> table{};
  for (size_t v = 0; v < 4096; ++v) {
    table[2 * v] = kAlphabet[v >> 6];
    table[2 * v + 1] = kAlphabet[v & 63];
  }
  return table;
}

constexpr std::array<char, 2 * 4096> kPairs = MakePairTable();

inline char* EncodeGroup(const unsigned char* in, char* out) {
  const uint32_t v = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
  std::memcpy(out, &kPairs[2 * (v >> 12)], 2);
  std::memcpy(out + 2, &kPairs[2 * (v & 4095)], 2);
  return out + 4;
}

}  // namespace

size_t Base64EncodedSize(size_t size) {
  const size_t chars = (size + 2) / 3 * 4;
  return chars + size / kBase64LineBytes * 2;
}

size_t Base64Encode(std::string_view data, char* out) {
  const auto* in = reinterpret_cast<const unsigned char*>(data.data());
  const auto* end = in + data.size();
  char* p = out;
  while (end - in >= static_cast<std::ptrdiff_t>(kBase64LineBytes)) {
    for (size_t g = 0; g < kBase64LineBytes / 3; ++g, in += 3) p = EncodeGroup(in, p);
    *p++ = '\r';
    *p++ = '\n';
  }
  while (end - in >= 3) {
    p = EncodeGroup(in, p);
    in += 3;
  }
  if (end - in > 0) {
    const unsigned char tail[3] = {in[0], end - in == 2 ? in[1] : uint8_t{0}, 0};
    p = EncodeGroup(tail, p);
    p[-1] = '=';
    if (end - in == 1) p[-2] = '=';
  }
  return static_cast<size_t>(p - out);
}

std::string Base64Encode(std::string_view data) {
  std::string out(Base64EncodedSize(data.size()), '\0');
  out.resize(Base64Encode(data, out.data()));
  return out;
}

}  // namespace linkdesk
