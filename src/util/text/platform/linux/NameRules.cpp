#include "util/text/NameCompare.h"

#include <fnmatch.h>
#include <locale.h>
#include <clocale>
#include <cwctype>
#include <string>

#include "util/text/TextCodec.h"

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
  return a == b || CaseFolded(a) == CaseFolded(b);
}

std::string CaseFolded(std::string_view text) {
  const locale_t locale = UnicodeCaseLocale();
  std::string result;
  result.reserve(text.size());
  for (const char32_t c : DecodeUtf8OrWindows1252(text)) AppendUtf8(result, FoldCase(c, locale));
  return result;
}

bool MatchesFileMask(const std::string& mask, const std::string& name) {
  return fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

}  // namespace linkdesk
