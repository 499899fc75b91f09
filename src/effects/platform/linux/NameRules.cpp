#include "effects/NameCompare.h"

#include <fnmatch.h>
#include <locale.h>
#include <clocale>
#include <cwctype>
#include <string>

#include "settings/TextCodec.h"

namespace linkdesk {
namespace {

// Case mapping for all of Unicode, independent of the process locale. Created once, kept for the
// life of the process.
locale_t UnicodeCaseLocale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  return locale;
}

char32_t FoldCase(char32_t c, locale_t locale) {
  if (locale == locale_t{}) return c < 0x80 ? static_cast<char32_t>(std::towlower(c)) : c;
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale));
}

}  // namespace

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a == b) return true;
  const std::u32string left = DecodeUtf8OrWindows1252(a);
  const std::u32string right = DecodeUtf8OrWindows1252(b);
  if (left.size() != right.size()) return false;
  const locale_t locale = UnicodeCaseLocale();
  for (size_t i = 0; i < left.size(); ++i) {
    if (FoldCase(left[i], locale) != FoldCase(right[i], locale)) return false;
  }
  return true;
}

bool MatchesFileMask(const std::string& mask, const std::string& name) {
  return fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

}  // namespace linkdesk
