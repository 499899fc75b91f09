/*
 * Tests TLangIni, which is built from raw bytes by FromBytes or from a file path, and is queried
 * by section. ReadSection lists each entry of a section in file order, with no value when the line
 * has no =. ReadString gives the first matching value or the caller's default. Unlike the TIniFile
 * cases, quotes stay in values, duplicate keys are all listed, and names compare without case
 * beyond ASCII.
 */
#include "config/LangIni.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace linkdesk {
namespace {

using Entries = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Flattens entries into key and optional-value pairs, so a whole section compares in one EXPECT_EQ
// and nullopt marks a line without =.
Entries EntriesOf(const TLangIni& ini, const std::string& section) {
  Entries entries;
  for (const TLangIni::Entry& entry : ini.ReadSection(section)) {
    entries.emplace_back(entry.Key, entry.Value);
  }
  return entries;
}

// text as UTF-16 bytes after the byte-order mark of that byte order.
std::string Utf16File(std::u16string_view text, bool littleEndian) {
  // Each code unit is split into its low and high byte and written in the mark's order. Characters
  // outside the BMP already arrive as two surrogate units of the u16 string, so they need no
  // special case.
  std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += littleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

struct SectionCase {
  const char* label;
  std::string file;
  const char* section;
  Entries expected;
};

// The whole line is trimmed, then the key is trimmed on the right and the value on the left. A
// repeated section header, in any case, ends the section until the next new one, and [ without ]
// is an entry. Bytes that aren't valid UTF-8 read as Windows-1252. In UTF-16, a dangling last byte
// and an unpaired surrogate each become U+FFFD.
TEST(LangIniTest, ReadsTheEntriesOfASection) {
  const std::u16string germanLines = u"[S]\r\nK\u00E4se=M\u00FCnchen\r\nSmile=\U0001F600\r\n";
  const SectionCase cases[] = {
      {"key and value", "[S]\nkey=value\n", "S", {{"key", "value"}}},
      {"lines end in CR LF, LF or CR", "[S]\r\na=1\rb=2\nc=3", "S",
       {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
      {"lines trimmed, key trimmed right, value trimmed left", "  [ S ]\t\n \t my key \t=  x y \t\n",
       "S", {{"my key", "x y"}}},
      {"value keeps later equals signs and quotes", "[S]\na = 'b=c'\n", "S", {{"a", "'b=c'"}}},
      {"empty value", "[S]\na=\n", "S", {{"a", ""}}},
      {"empty key", "[S]\n=x\n", "S", {{"", "x"}}},
      {"a line without '=' is a key without a value", "[S]\n  lone key  \n", "S",
       {{"lone key", std::nullopt}}},
      {"empty lines and comments skipped", "[S]\n\n   \n ; a=1\n;\nb=2\n", "S", {{"b", "2"}}},
      {"lines before the first section ignored", "a=1\nlone\n[S]\nb=2\n", "S", {{"b", "2"}}},
      {"a key written twice is listed twice", "[S]\na=1\nA=2\na\n", "S",
       {{"a", "1"}, {"A", "2"}, {"a", std::nullopt}}},
      {"a repeated section is ignored up to the next new one", "[S]\na=1\n[T]\n[s]\nb=2\n[U]\nc=3\n",
       "S", {{"a", "1"}}},
      {"section names ignore case in every script", "[\u00C4nderungen]\na=1\n", "\u00E4NDERUNGEN",
       {{"a", "1"}}},
      {"a bracket alone is an entry", "[S]\n[x\n", "S", {{"[x", std::nullopt}}},
      {"empty section name", "[]\na=1\n", "", {{"a", "1"}}},
      {"missing section", "[S]\na=1\n", "T", {}},
      {"empty file", "", "S", {}},
      {"UTF-8 after its byte-order mark", "\xEF\xBB\xBF[S]\nK\xC3\xA4se=M\xC3\xBCnchen\n", "S",
       {{"K\u00E4se", "M\u00FCnchen"}}},
      {"UTF-8 without a byte-order mark", "[S]\nK\xC3\xA4se=\xE2\x82\xAC\n", "S",
       {{"K\u00E4se", "\u20AC"}}},
      {"bytes that are not UTF-8 are Windows-1252", "[S]\nK\xE4se=\x80 5\n", "S",
       {{"K\u00E4se", "\u20AC 5"}}},
      {"UTF-16 little endian", Utf16File(germanLines, true), "S",
       {{"K\u00E4se", "M\u00FCnchen"}, {"Smile", "\U0001F600"}}},
      {"UTF-16 big endian", Utf16File(germanLines, false), "S",
       {{"K\u00E4se", "M\u00FCnchen"}, {"Smile", "\U0001F600"}}},
      {"UTF-16 with an odd last byte and a lone surrogate", Utf16File(u"[S]\na=\xD800", true) + "x",
       "S", {{"a", "\uFFFD\uFFFD"}}},
  };
  for (const SectionCase& c : cases) {
    const TLangIni ini = TLangIni::FromBytes(c.file);
    EXPECT_EQ(EntriesOf(ini, c.section), c.expected) << c.label;
  }
}

// The first of Button1 and BUTTON1 answers, an empty value comes back empty, a key without = gives
// the default, and non-ASCII letters also compare without case.
TEST(LangIniTest, ReadStringGivesTheFirstValueOrTheDefault) {
  const TLangIni ini = TLangIni::FromBytes(
      "[Captions]\nButton1=OK\nBUTTON1=Second\nEmpty=\nLone\n\u00DCber=About\n");
  const struct {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"Captions", "Button1", "OK"},         {"captions", "button1", "OK"},
      {"Captions", "Empty", ""},             {"Captions", "Lone", "<default>"},
      {"Captions", "Missing", "<default>"},  {"Other", "Button1", "<default>"},
      {"Captions", "\u00FCBER", "About"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), c.expected)
        << c.section << "/" << c.key;
  }
}

TEST(LangIniTest, AFileThatIsMissingOrUnreadableReadsAsEmpty) {
  test::TempDir folder;
  // A file on disk with a UTF-8 mark and CR LF line ends reads like the same bytes given to
  // FromBytes.
  test::WriteFile(folder.File("lang.ini"), "\xEF\xBB\xBF[S]\r\na=1\r\n");
  EXPECT_EQ(EntriesOf(TLangIni(folder.File("lang.ini")), "S"), (Entries{{"a", "1"}}));
  // A missing file yields an empty section instead of failing.
  EXPECT_TRUE(TLangIni(folder.File("missing.ini")).ReadSection("S").empty());
  // A folder where the file should be cannot be read.
  EXPECT_TRUE(TLangIni(folder.Path()).ReadSection("S").empty());
}

}  // namespace
}  // namespace linkdesk
