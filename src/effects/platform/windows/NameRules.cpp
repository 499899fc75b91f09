/*
 * Windows forms of the case-insensitive name comparison and the file-mask match; both convert the
 * UTF-8 text to UTF-16 and ask the system.
 */
#include <windows.h>

#include <shlwapi.h>

#include "effects/NameCompare.h"
#include "settings/TextCodec.h"
#include "util/platform/windows/WideText.h"

namespace linkdesk {

// The file system's own rule: ordinal comparison after upper-casing, as Windows compares names.
bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a == b) return true;
  const std::u16string left = Utf8ToUtf16(a);
  const std::u16string right = Utf8ToUtf16(b);
  // TRUE makes the comparison ignore case; only CSTR_EQUAL counts, so a failed call, which returns
  // 0, reads as different.
  return CompareStringOrdinal(reinterpret_cast<const wchar_t*>(left.data()),
                              static_cast<int>(left.size()),
                              reinterpret_cast<const wchar_t*>(right.data()),
                              static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

bool MatchesFileMask(const std::string& mask, const std::string& name) {
  // PathMatchSpecW takes the file name first and the wildcard pattern second.
  return PathMatchSpecW(WideFromUtf8(name).c_str(), WideFromUtf8(mask).c_str()) != FALSE;
}

}  // namespace linkdesk
