#include "vsthost/PathText.h"

namespace linkdesk::vsthost {
namespace {

void AppendUtf8(std::string& Out, char32_t Code) {
  if (Code < 0x80) {
    Out += static_cast<char>(Code);
  } else if (Code < 0x800) {
    Out += static_cast<char>(0xC0 | (Code >> 6));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  } else if (Code < 0x10000) {
    Out += static_cast<char>(0xE0 | (Code >> 12));
    Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (Code >> 18));
    Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  }
}

bool IsHigh(char16_t Unit) { return Unit >= 0xD800 && Unit <= 0xDBFF; }
bool IsLow(char16_t Unit) { return Unit >= 0xDC00 && Unit <= 0xDFFF; }

}  // namespace

std::string Utf16ToUtf8(const char16_t* Text) {
  std::string out;
  for (const char16_t* p = Text; *p != 0; ++p) {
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
