/*
 * Plain string rules for file names, titles and captions: removing a set of characters, cutting a
 * path down to its name, and trimming bytes of code 32 and below. SafeFileName and
 * CaptionWithoutAccelerators share one filter, and TitleFromFileName checks for a stream scheme
 * before it touches the path.
 */
#include "util/text/TextHelpers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace linkdesk {
namespace {

// The cast makes bytes 0x80 and above, such as UTF-8 lead and continuation bytes, count as
// non-blank; as a signed char they would be negative and compare below ' '.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string WithoutAnyOf(const std::string& Text, std::string_view Removed) {
  std::string result;
  std::copy_if(Text.begin(), Text.end(), std::back_inserter(result),
               [Removed](char c) { return Removed.find(c) == std::string_view::npos; });
  return result;
}

bool HasStreamScheme(const std::string& Value) {
  static constexpr std::array<std::string_view, 4> kSchemes = {"http://", "https://", "ftp://",
                                                               "mms://"};
  return std::any_of(kSchemes.begin(), kSchemes.end(), [&Value](std::string_view scheme) {
    if (Value.size() < scheme.size()) return false;
    return std::equal(scheme.begin(), scheme.end(), Value.begin(), [](char s, char v) {
      return s == std::tolower(static_cast<unsigned char>(v));
    });
  });
}

}  // namespace

std::string SafeFileName(const std::string& Text) { return WithoutAnyOf(Text, "\"*/:<>?\\|"); }

std::string TitleFromFileName(const std::string& Path, bool KeepFolder) {
  if (HasStreamScheme(Path)) return Path;
  const size_t separator = Path.find_last_of("\\/");
  const size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
  const size_t dot = Path.rfind('.');
  // A dot before the last separator belongs to a folder, not the name: for "a.b/c" the dot is at 1
  // and nameStart is 4, so the full length is kept and the result is "c".
  const size_t nameEnd = dot != std::string::npos && dot >= nameStart ? dot : Path.size();
  const size_t start = KeepFolder ? 0 : nameStart;
  return Path.substr(start, nameEnd - start);
}

std::string_view TrimBlanksLeft(std::string_view Text) {
  while (!Text.empty() && IsBlank(Text.front())) Text.remove_prefix(1);
  return Text;
}

std::string_view TrimBlanksRight(std::string_view Text) {
  while (!Text.empty() && IsBlank(Text.back())) Text.remove_suffix(1);
  return Text;
}

std::string TrimBlanks(const std::string& Text) {
  return std::string(TrimBlanksRight(TrimBlanksLeft(Text)));
}

std::string CaptionWithoutAccelerators(const std::string& Caption) {
  return WithoutAnyOf(Caption, "&");
}

}  // namespace linkdesk
