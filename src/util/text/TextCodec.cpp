/*
 * Decodes bytes as UTF-8, reading any invalid sequence as Windows-1252, and converts between code
 * points, UTF-16 units and UTF-8 bytes. DecodeUtf8OrWindows1252 is the shared first step for
 * Utf8ToUtf16 and DecodeTextFile. AppendUtf8 is the shared encoder for every UTF-8 result.
 */
#include "util/text/TextCodec.h"

#include <array>

#include "util/text/Utf8.h"

namespace linkdesk {
namespace {

// Windows-1252 0x80..0x9F; the five undefined bytes map to the C1 control of the same value,
// as Windows itself converts them.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Windows1252(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kWindows1252High[byte - 0x80];
  return byte;
}

}  // namespace

std::u32string DecodeUtf8OrWindows1252(std::string_view bytes) {
  std::u32string result;
  result.reserve(bytes.size());
  size_t pos = 0;
  while (pos < bytes.size()) {
    char32_t codePoint = 0;
    const size_t length = Utf8SequenceLength(bytes.substr(pos), codePoint);
    // A zero length marks a sequence Utf8SequenceLength rejects. Only that one byte is then read
    // as Windows-1252 and decoding resumes at the next byte, so a bad lead byte cannot swallow the
    // valid text after it.
    if (length == 0) {
      result.push_back(Windows1252(static_cast<unsigned char>(bytes[pos])));
      ++pos;
    } else {
      result.push_back(codePoint);
      pos += length;
    }
  }
  return result;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (char32_t codePoint : DecodeUtf8OrWindows1252(text)) {
    // A code point from 0x10000 up becomes a surrogate pair. For U+1F600: 0x1F600-0x10000 =
    // 0xF600, so high = 0xD800+0x3D = 0xD83D and low = 0xDC00+0x200 = 0xDE00.
    if (codePoint >= 0x10000) {
      codePoint -= 0x10000;
      result.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
      result.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
    } else {
      result.push_back(static_cast<char16_t>(codePoint));
    }
  }
  return result;
}

std::string Utf16ToUtf8(std::u16string_view units) {
  std::string result;
  result.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    // Only a high surrogate directly followed by a low one forms a code point; the extra ++i
    // consumes the low unit.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      AppendUtf8(result, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                             (static_cast<char32_t>(units[i + 1]) - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(result, 0xFFFD);
    } else {
      AppendUtf8(result, unit);
    }
  }
  return result;
}

std::string Utf16BytesToUtf8(std::string_view bytes, bool littleEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  // Bytes are paired into units, and the loop stops before an odd last byte, which is appended as
  // U+FFFD after conversion.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(
        static_cast<char16_t>(littleEndian ? first | (second << 8) : (first << 8) | second));
  }
  std::string result = Utf16ToUtf8(units);
  if (bytes.size() % 2 != 0) AppendUtf8(result, 0xFFFD);
  return result;
}

std::string DecodeTextFile(std::string_view bytes) {
  using namespace std::string_view_literals;
  // The UTF-16 marks are checked first and the rest is decoded as UTF-16. A UTF-8 mark is only
  // dropped, since the remaining bytes decode the same way either way.
  const bool littleEndian = bytes.starts_with("\xFF\xFE"sv);
  if (littleEndian || bytes.starts_with("\xFE\xFF"sv)) {
    return Utf16BytesToUtf8(bytes.substr(2), littleEndian);
  }
  if (bytes.starts_with("\xEF\xBB\xBF"sv)) bytes.remove_prefix(3);
  std::string result;
  result.reserve(bytes.size());
  for (const char32_t codePoint : DecodeUtf8OrWindows1252(bytes)) AppendUtf8(result, codePoint);
  return result;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  // The range picks the shortest form. For U+00E9 (below 0x800): 0xC0|0x03 = 0xC3, then 0x80|0x29
  // = 0xA9.
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

}  // namespace linkdesk
