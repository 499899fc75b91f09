// Feeds arbitrary bytes to the language file reader and the caption rules built on it. The first
// byte chooses what the file starts with (no byte-order mark, or the UTF-8, UTF-16 LE or UTF-16
// BE one), the rest is the file. Every key and value read must be valid UTF-8 without line breaks
// and without blanks at the ends the reader trims, and reading a key must give its first entry.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzRequire.h"
#include "config/CaptionTranslation.h"
#include "config/LangIni.h"
#include "util/text/NameCompare.h"
#include "util/text/TextCodec.h"

namespace {

using linkdesk::fuzz::Require;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool IsValidUtf8(const std::string& text) {
  std::string again;
  for (const char32_t codePoint : linkdesk::DecodeUtf8OrWindows1252(text)) {
    linkdesk::AppendUtf8(again, codePoint);
  }
  return again == text;
}

void CheckText(const std::string& text) {
  Require(IsValidUtf8(text));
  Require(text.find_first_of("\r\n") == std::string::npos);
}

// The sections the fuzzer is led to: the general one, a window's, and one in another case.
constexpr std::array<const char*, 3> kSections = {"TranslationStrings", "S", "\xC3\x84"};

void CheckSection(const linkdesk::TLangIni& ini, const std::string& section) {
  const auto& entries = ini.ReadSection(section);
  for (const linkdesk::TLangIni::Entry& entry : entries) {
    CheckText(entry.Key);
    Require(entry.Key.empty() || (!IsBlank(entry.Key.front()) && !IsBlank(entry.Key.back())));
    if (entry.Value) {
      Require(entry.Key.find('=') == std::string::npos);
      CheckText(*entry.Value);
      Require(entry.Value->empty() ||
              (!IsBlank(entry.Value->front()) && !IsBlank(entry.Value->back())));
    }
    const linkdesk::TLangIni::Entry* first = ini.FindEntry(section, entry.Key);
    Require(first != nullptr && first <= &entry &&
            linkdesk::SameTextIgnoringCase(first->Key, entry.Key));
    Require(ini.ReadString(section, entry.Key, "\x01") == first->Value.value_or("\x01"));
  }
  const linkdesk::TTranslationMap translations(ini);
  for (const linkdesk::TNamedCaption& named : linkdesk::NamedCaptions(ini, section)) {
    Require(named.WindowCaption || named.Caption.has_value());
    if (named.Caption) Require(IsValidUtf8(*named.Caption));
    if (const auto translated = translations.Translate(named.Name)) {
      Require(!translated->empty());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static constexpr std::array<std::string_view, 4> kStarts = {"", "\xEF\xBB\xBF", "\xFF\xFE",
                                                              "\xFE\xFF"};
  if (size == 0) return 0;
  std::string file(kStarts[data[0] % kStarts.size()]);
  file.append(reinterpret_cast<const char*>(data + 1), size - 1);
  const linkdesk::TLangIni ini = linkdesk::TLangIni::FromBytes(file);
  for (const char* section : kSections) CheckSection(ini, section);
  return 0;
}
