/*
 * Converts between the active ANSI code page and UTF-8 through UTF-16, each direction with two
 * calls: one measures the size, the other fills a buffer of exactly that size.
 */
#include "util/text/SystemCodePageText.h"

#include <windows.h>

#include <cstring>

#include "util/platform/windows/WideText.h"

namespace linkdesk {

std::string FromSystemCodePage(const char* text, size_t maxLength) {
  if (text == nullptr) return {};
  const int size = static_cast<int>(strnlen(text, maxLength));
  // The conversion calls reject a zero length, so an empty text returns before them.
  if (size == 0) return {};
  const int units = MultiByteToWideChar(CP_ACP, 0, text, size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, size, wide.data(), units);
  return Utf8FromWide(wide);
}

std::string ToSystemCodePage(const std::string& text) {
  const std::wstring wide = WideFromUtf8(text);
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), size, narrow.data(), bytes, nullptr, nullptr);
  return narrow;
}

}  // namespace linkdesk
