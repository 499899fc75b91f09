/*
 * Converts between UTF-8 and UTF-16 with the Windows code-page calls, and formats system error
 * messages. Each conversion runs twice: first to measure the output length, then to fill a string
 * of exactly that length.
 */
#include "util/platform/windows/WideText.h"

#include <windows.h>

namespace linkdesk {

std::wstring WideFromUtf8(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), units);
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), bytes, nullptr, nullptr);
  return narrow;
}

std::string WindowsErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // When FormatMessageW finds no message it returns 0, so the text is empty and the result reads
  // "Unknown error (code)".
  std::wstring message(buffer, length);
  LocalFree(buffer);
  // Trailing carriage returns, newlines and spaces are stripped so that the code in parentheses
  // follows the sentence directly.
  while (!message.empty() &&
         (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' ')) {
    message.pop_back();
  }
  std::string text = message.empty() ? "Unknown error" : Utf8FromWide(message);
  text += " (";
  text += std::to_string(code);
  text += ')';
  return text;
}

}  // namespace linkdesk
