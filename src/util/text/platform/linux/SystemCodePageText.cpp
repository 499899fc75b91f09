/*
 * Converts C strings from the system code page to UTF-8; here that keeps valid UTF-8 and reads
 * every other byte as Windows-1252, while the reverse direction copies the text unchanged.
 */
#include "util/text/SystemCodePageText.h"

#include <cstring>
#include <string_view>

#include "util/text/TextCodec.h"

namespace linkdesk {

std::string FromSystemCodePage(const char* text, size_t maxLength) {
  if (text == nullptr) return {};
  const std::string_view bytes(text, strnlen(text, maxLength));
  std::string result;
  for (const char32_t codePoint : DecodeUtf8OrWindows1252(bytes)) AppendUtf8(result, codePoint);
  return result;
}

// UTF-8 is the code page here.
std::string ToSystemCodePage(const std::string& text) { return text; }

}  // namespace linkdesk
