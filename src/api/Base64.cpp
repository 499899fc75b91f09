#include "api/Base64.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "api/UrlEncode.h"

namespace linkdesk {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kGroupsPerLine = kBase64LineBytes / 3;
// The longest URL encoding of two base64 characters, and the bytes a table entry spans.
constexpr size_t kMaxPairLength = 6;
constexpr size_t kEntryBytes = 8;

// The output of every 12-bit value (two base64 characters): one load per half of a group. An
// entry holds the text in its first bytes and the text's length in its last byte, so text and
// length come in one load from a table that fits the first-level cache.
struct PairTable {
  std::array<uint64_t, 4096> entry{};
  std::string lineBreak;
};

PairTable MakeTable(bool urlEncoded) {
  static_assert(kMaxPairLength < kEntryBytes);
  PairTable table;
  for (size_t v = 0; v < 4096; ++v) {
    const char pair[2] = {kAlphabet[v >> 6], kAlphabet[v & 63]};
    const std::string text = urlEncoded ? UrlEncode({pair, 2}) : std::string(pair, 2);
    char bytes[kEntryBytes] = {};
    std::memcpy(bytes, text.data(), text.size());
    bytes[kEntryBytes - 1] = static_cast<char>(text.size());
    std::memcpy(&table.entry[v], bytes, kEntryBytes);
  }
  table.lineBreak = urlEncoded ? UrlEncode("\r\n") : "\r\n";
  return table;
}

const PairTable& Table(bool urlEncoded) {
  static const PairTable plain = MakeTable(false);
  static const PairTable url = MakeTable(true);
  return urlEncoded ? url : plain;
}

// The length byte of an entry, the last in memory.
inline size_t EntryLength(uint64_t entry) {
  uint8_t bytes[kEntryBytes];
  std::memcpy(bytes, &entry, kEntryBytes);
  return bytes[kEntryBytes - 1];
}

// Full groups go through the table; entries are copied whole (kEntryBytes), so out needs that
// much room past the end of the text.
inline char* PutGroup(const PairTable& table, const unsigned char* in, char* out) {
  const uint32_t v = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
  const uint64_t high = table.entry[v >> 12], low = table.entry[v & 4095];
  std::memcpy(out, &high, kEntryBytes);
  out += EntryLength(high);
  std::memcpy(out, &low, kEntryBytes);
  return out + EntryLength(low);
}

size_t Encode(const PairTable& table, bool urlEncoded, std::string_view data, char* out) {
  const auto* in = reinterpret_cast<const unsigned char*>(data.data());
  const auto* end = in + data.size();
  char* p = out;
  while (static_cast<size_t>(end - in) >= kBase64LineBytes) {
    for (size_t g = 0; g < kGroupsPerLine; ++g, in += 3) p = PutGroup(table, in, p);
    std::memcpy(p, table.lineBreak.data(), table.lineBreak.size());
    p += table.lineBreak.size();
  }
  // The rest is a shorter line, or a full one when padding completes it (55 or 56 bytes).
  const bool fullLine = (end - in + 2) / 3 == static_cast<ptrdiff_t>(kGroupsPerLine);
  for (; end - in >= 3; in += 3) p = PutGroup(table, in, p);
  if (end - in > 0) {
    const unsigned char b0 = in[0], b1 = end - in == 2 ? in[1] : 0;
    const char tail[4] = {kAlphabet[b0 >> 2], kAlphabet[((b0 & 3) << 4) | (b1 >> 4)],
                          end - in == 2 ? kAlphabet[(b1 & 15) << 2] : '=', '='};
    const std::string text = urlEncoded ? UrlEncode({tail, 4}) : std::string(tail, 4);
    std::memcpy(p, text.data(), text.size());
    p += text.size();
  }
  if (fullLine) {
    std::memcpy(p, table.lineBreak.data(), table.lineBreak.size());
    p += table.lineBreak.size();
  }
  return static_cast<size_t>(p - out);
}

}  // namespace

size_t Base64EncodedSize(size_t size) {
  const size_t groups = (size + 2) / 3;
  return groups * 4 + groups / kGroupsPerLine * 2;
}

std::string Base64Encode(std::string_view data) {
  // Room for the whole-entry copies past the end, cut off afterwards.
  std::unique_ptr<char[]> buffer(new char[Base64EncodedSize(data.size()) + kEntryBytes]);
  return std::string(buffer.get(), Encode(Table(false), false, data, buffer.get()));
}

size_t UrlEncodedBase64Room(size_t size) {
  const size_t lines = size / kBase64LineBytes + 1;
  return lines * (kGroupsPerLine * 2 * kMaxPairLength + 6) + kEntryBytes;
}

size_t UrlEncodedBase64(std::string_view data, char* out) {
  return Encode(Table(true), true, data, out);
}

}  // namespace linkdesk
