#include <windows.h>

#include <shlwapi.h>

#include "util/platform/windows/WideText.h"
#include "util/text/NameCompare.h"
#include "util/text/TextCodec.h"

namespace linkdesk {

namespace {

// UTF-16 of text, whose bytes that are not UTF-8 are read as Windows-1252.
std::wstring WideOfStoredText(std::string_view text) {
  std::string utf8;
  for (const char32_t c : DecodeUtf8OrWindows1252(text)) AppendUtf8(utf8, c);
  return WideFromUtf8(utf8);
}

}  // namespace

// The file system's own rule: ordinal comparison after upper-casing, as Windows compares names.
bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a == b) return true;
  const std::wstring left = WideOfStoredText(a);
  const std::wstring right = WideOfStoredText(b);
  return CompareStringOrdinal(left.data(), static_cast<int>(left.size()), right.data(),
                              static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

std::string CaseFolded(std::string_view text) {
  std::wstring wide = WideOfStoredText(text);
  if (wide.empty()) return {};
  // The invariant locale's lower case maps every script the same way wherever the program runs.
  const int size = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, wide.data(),
                                 static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr, 0);
  std::wstring folded(static_cast<size_t>(size), L'\0');
  LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, wide.data(), static_cast<int>(wide.size()),
                folded.data(), size, nullptr, nullptr, 0);
  return Utf8FromWide(folded);
}

bool MatchesFileMask(const std::string& mask, const std::string& name) {
  return PathMatchSpecW(WideFromUtf8(name).c_str(), WideFromUtf8(mask).c_str()) != FALSE;
}

}  // namespace linkdesk
