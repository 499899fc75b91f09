#include "api/UrlEncode.h"

#include <array>

#include "util/text/Utf8.h"

namespace linkdesk {
namespace {

constexpr std::array<bool, 256> MakeSafeTable() {
  std::array<bool, 256> safe{};
  for (int c = 'A'; c <= 'Z'; ++c) safe[c] = true;
  for (int c = 'a'; c <= 'z'; ++c) safe[c] = true;
  for (int c = '0'; c <= '9'; ++c) safe[c] = true;
  for (unsigned char c : std::string_view("!$'()*-.@_")) safe[c] = true;
  return safe;
}

constexpr std::array<bool, 256> kSafe = MakeSafeTable();

void AppendEscaped(std::string& out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char byte : bytes) {
    const char escaped[3] = {'%', kHex[byte >> 4], kHex[byte & 15]};
    out.append(escaped, 3);
  }
}

}  // namespace

void AppendUrlEncoded(std::string& out, std::string_view text) {
  out.reserve(out.size() + text.size());
  size_t i = 0;
  while (i < text.size()) {
    // Copy each run of characters that stay as they are at once: in base64 text they are long.
    size_t run = i;
    while (run < text.size() && kSafe[static_cast<unsigned char>(text[run])]) ++run;
    out.append(text, i, run - i);
    i = run;
    if (i == text.size()) break;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == ' ') {
      out.push_back('+');
      ++i;
    } else if (c < 0x80) {
      AppendEscaped(out, text.substr(i, 1));
      ++i;
    } else {
      // A character of 128 or above goes out as its UTF-8 bytes, a supplementary-plane
      // character (a UTF-16 surrogate pair) as one four-byte sequence.
      const size_t length = Utf8SequenceLength(text.substr(i));
      AppendEscaped(out, length ? text.substr(i, length) : kUtf8Replacement);
      i += length ? length : 1;
    }
  }
}

std::string UrlEncode(std::string_view text) {
  std::string out;
  AppendUrlEncoded(out, text);
  return out;
}

}  // namespace linkdesk
