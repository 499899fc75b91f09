#include "api/CharsetText.h"

#include <windows.h>

#include <mlang.h>

#include <charconv>
#include <stdexcept>
#include <string_view>

#include "settings/Identifiers.h"
#include "util/platform/windows/WideText.h"
#include "util/text/Utf8.h"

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

// The number that text spells in decimal digits alone; 0 for anything else.
UINT NumberOf(std::string_view text) {
  UINT number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return error == std::errc() && stop == end ? number : 0;
}

// The code page of an ISO 8859 part; 0 where Windows has none.
UINT Iso8859CodePage(UINT part) {
  if (part >= 1 && part <= 9) return 28590 + part;
  if (part == 13) return 28603;
  if (part == 15) return 28605;
  return 0;
}

// Other names iconv accepts for the charsets a server may send, which the MIME database need not
// know (Wine's knows neither "latin1" nor "cp1252"): the code page the database gives the
// standard name, or the one the name itself gives; 0 for any other name.
UINT CodePageOfAlias(const std::string& charset) {
  const std::string name = LowerAscii(charset);
  static constexpr struct {
    std::string_view name;
    UINT codePage;
  } kAliases[] = {
      {"latin1", 28591},         {"l1", 28591},         {"cp819", 28591},  {"ibm819", 28591},
      {"csisolatin1", 28591},    {"iso-ir-100", 28591}, {"latin2", 28592}, {"l2", 28592},
      {"latin3", 28593},         {"l3", 28593},         {"latin4", 28594}, {"l4", 28594},
      {"latin5", 28599},         {"l5", 28599},         {"latin7", 28603}, {"l7", 28603},
      {"latin9", 28605},         {"latin-9", 28605},    {"us", 20127},     {"iso646-us", 20127},
      {"ansi_x3.4-1968", 20127},
  };
  for (const auto& alias : kAliases) {
    if (name == alias.name) return alias.codePage;
  }
  // ISO 8859 in iconv's spellings: iso8859-1, iso_8859-1, iso88591, iso_8859-1:1987, ...
  std::string_view rest = name;
  if (rest.starts_with("iso")) {
    rest.remove_prefix(3);
    if (rest.starts_with('-') || rest.starts_with('_')) rest.remove_prefix(1);
    if (!rest.starts_with("8859")) return 0;
    rest.remove_prefix(4);
    if (rest.starts_with('-') || rest.starts_with('_')) rest.remove_prefix(1);
    return Iso8859CodePage(NumberOf(rest.substr(0, rest.find(':'))));
  }
  // Code pages by their number: cp1252, cp850, cp932, ...
  if (rest.starts_with("cp")) return NumberOf(rest.substr(2));
  return 0;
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
  UINT codePage = CodePageOfCharset(charset);
  if (codePage == 0) codePage = CodePageOfAlias(charset);
  CPINFO info{};
  if (codePage == 0 || !GetCPInfo(codePage, &info)) {
    throw std::runtime_error(UnknownCharsetMessage(charset));
  }
  if (input.empty()) return {};
  if (codePage == kUsAscii) return AsciiToUtf8(input);
  if (input.size() > static_cast<size_t>(INT_MAX)) throw std::length_error("reply too large");
  const int size = static_cast<int>(input.size());
  const int units =
      MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, input.data(), size, nullptr, 0);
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
