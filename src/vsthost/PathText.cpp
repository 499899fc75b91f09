/*
 * Converts NUL-terminated UTF-16 text to UTF-8, joining surrogate pairs into one code point and
 * writing each code point as one to four bytes.
 */
#include "vsthost/PathText.h"

namespace linkdesk::vsthost {
namespace {

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string Utf16ToUtf8(const char16_t* text) {
  std::string out;
  for (const char16_t* p = text; *p != 0; ++p) {
    // A high unit followed by a low one forms a pair: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600. When p[1] is the terminator, IsLow rejects it, so the read stays inside the
    // text.
    if (IsHigh(p[0]) && IsLow(p[1])) {
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(p[0]) - 0xD800) << 10) + (p[1] - 0xDC00));
      ++p;
    } else if (IsHigh(*p) || IsLow(*p)) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, *p);
    }
  }
  return out;
}

}  // namespace linkdesk::vsthost
