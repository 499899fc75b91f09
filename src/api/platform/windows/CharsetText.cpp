#include "api/CharsetText.h"

#include <windows.h>

#include <mlang.h>

#include <stdexcept>

#include "api/Utf8.h"
#include "util/platform/windows/WideText.h"

namespace linkdesk {
namespace {

// IMultiLanguage's interface id, which the import libraries lack.
constexpr IID kMultiLanguageId = {
    0x275c23e1, 0x3747, 0x11d0, {0x9f, 0xea, 0x00, 0xaa, 0x00, 0x3f, 0x86, 0x46}};

// The code page of a charset name, as the system's MIME database knows it; 0 when it doesn't.
UINT CodePageOfCharset(const std::string& charset) {
  const HRESULT initialised = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  IMultiLanguage* languages = nullptr;
  UINT codePage = 0;
  if (SUCCEEDED(CoCreateInstance(CLSID_CMultiLanguage, nullptr, CLSCTX_INPROC_SERVER,
                                 kMultiLanguageId, reinterpret_cast<void**>(&languages)))) {
    const std::wstring wide = WideFromUtf8(charset);
    BSTR name = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    MIMECSETINFO info{};
    if (name != nullptr && languages->GetCharsetInfo(name, &info) == S_OK) {
      codePage = info.uiInternetEncoding;
    }
    SysFreeString(name);
    languages->Release();
  }
  if (SUCCEEDED(initialised)) CoUninitialize();
  return codePage;
}

// Characters of at most two bytes, converted one by one so that each byte the code page
// refuses becomes U+FFFD on its own.
std::wstring WideByCharacter(UINT codePage, std::string_view input) {
  std::wstring wide;
  wchar_t units[2];
  for (size_t at = 0; at < input.size();) {
    const size_t length =
        at + 1 < input.size() && IsDBCSLeadByteEx(codePage, static_cast<BYTE>(input[at])) ? 2 : 1;
    const int count = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, input.data() + at,
                                          static_cast<int>(length), units, 2);
    if (count > 0) {
      wide.append(units, static_cast<size_t>(count));
      at += length;
    } else {
      wide += L'\xFFFD';
      ++at;
    }
  }
  return wide;
}

// US-ASCII's code page maps the bytes above 127 to look-alike letters instead of refusing them.
constexpr UINT kUsAscii = 20127;

std::string AsciiToUtf8(std::string_view input) {
  std::string text;
  text.reserve(input.size());
  for (const char c : input) {
    if (static_cast<unsigned char>(c) < 0x80) {
      text += c;
    } else {
      text += kUtf8Replacement;
    }
  }
  return text;
}

}  // namespace

std::string CharsetToUtf8(std::string_view input, const std::string& charset) {
  const UINT codePage = CodePageOfCharset(charset);
  CPINFO info{};
  if (codePage == 0 || !GetCPInfo(codePage, &info)) {
    throw std::runtime_error(UnknownCharsetMessage(charset));
  }
  if (input.empty()) return {};
  if (codePage == kUsAscii) return AsciiToUtf8(input);
  if (input.size() > static_cast<size_t>(INT_MAX)) throw std::length_error("reply too large");
  const int size = static_cast<int>(input.size());
  const int units = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, input.data(), size,
                                        nullptr, 0);
  if (units > 0) {
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, input.data(), size, wide.data(), units);
    return Utf8FromWide(wide);
  }
  if (info.MaxCharSize <= 2) return Utf8FromWide(WideByCharacter(codePage, input));
  // Longer or stateful forms: the converter's own replacement of what it can't read.
  const int replaced = MultiByteToWideChar(codePage, 0, input.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(replaced), L'\0');
  MultiByteToWideChar(codePage, 0, input.data(), size, wide.data(), replaced);
  return ToValidUtf8(Utf8FromWide(wide));
}

}  // namespace linkdesk
