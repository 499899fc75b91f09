/*
 * Checks and decodes single UTF-8 sequences by the well-formed byte ranges, and rebuilds text so
 * that each byte that starts no valid sequence becomes U+FFFD. ToValidUtf8 copies ASCII runs
 * directly and calls Utf8SequenceLength only at a non-ASCII byte.
 */
#include "util/text/Utf8.h"

namespace linkdesk {

size_t Utf8SequenceLength(std::string_view text) {
  char32_t codePoint = 0;
  return Utf8SequenceLength(text, codePoint);
}

size_t Utf8SequenceLength(std::string_view text, char32_t& codePoint) {
  if (text.empty()) return 0;
  const auto b = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = b(0);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length || b(1) < low || b(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
  }
  // Keeps the lead's payload bits: the mask is 0x1F for length 2, 0x0F for 3 and 0x07 for 4. For
  // C3 A9: (0x03 << 6) | 0x29 = 0xE9.
  char32_t value = lead & (0xFF >> (length + 1));
  for (size_t i = 1; i < length; ++i) value = (value << 6) | (b(i) & 0x3F);
  codePoint = value;
  return length;
}

std::string ToValidUtf8(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    // Copy the run of plain ASCII at once; bodies are mostly ASCII.
    size_t run = i;
    while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80) ++run;
    result.append(text, i, run - i);
    i = run;
    if (i == text.size()) break;
    const size_t length = Utf8SequenceLength(text.substr(i));
    if (length == 0) {
      result.append(kUtf8Replacement);
      // Only one byte is skipped, so the bytes after a broken lead are checked again on their own:
      // a cut sequence E2 82 at the end gives two replacements.
      ++i;
    } else {
      result.append(text, i, length);
      i += length;
    }
  }
  return result;
}

}  // namespace linkdesk
