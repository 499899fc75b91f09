/*
 * Defines the shared table of INI read cases. Each case holds file content, a section and key to
 * ask for, and the expected answer. The cases are grouped into names, values, which line answers,
 * and line ends and encodings. The table is built once in a function-local static and returned by
 * reference, so every caller sees the same vector.
 */
#include "config/IniReadCases.h"

namespace linkdesk::test {
namespace {

// The bytes of a literal that holds zero bytes.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
  // N counts the literal's terminating zero, so N - 1 keeps every byte, including embedded zeros
  // that a plain const char* conversion would cut off at the first one.
  return std::string(text, N - 1);
}

}  // namespace

const std::vector<IniReadCase>& IniReadCases() {
  // Section and key names compare without case and with outer blanks and tabs trimmed, but inner
  // blanks must match exactly. A header runs to the last ] on its line, and a line with [ but no ]
  // is not a header. A value loses its outer blanks and one pair of matching quotes, and keeps
  // later = and ; characters; an empty value is returned rather than the default. The first
  // matching section and the first matching key answer, even a key without =, which then gives the
  // default. Lines before any header are never found by a section name.
  static const std::vector<IniReadCase> cases = {
      // Names
      {"plain", "[Settings]\r\nUID=7\r\n", "Settings", "UID", "7"},
      {"names ignore case", "[settings]\nuid=7\n", "SETTINGS", "Uid", "7"},
      {"asked section with outer blanks", "[Sec]\r\na=1\r\n", " Sec ", "a", "1"},
      {"asked key with outer blanks", "[Sec]\r\na=1\r\n", "Sec", "\ta ", "1"},
      {"blanks and tabs around the line", "  [S]\t \n \t my key \t=  x y \t\n", "S", "my key",
       "x y"},
      {"blanks inside the brackets", "[ S ]\na=1\n", "S", "a", "1"},
      {"text after the header", "[S] x=2\na=1\n", "S", "a", "1"},
      {"text after the header is no key", "[S] x=2\na=1\n", "S", "x", kIniDefault},
      {"unclosed header is no section", "[S]\na=1\n[Settings\nb=2\n", "Settings", "b", kIniDefault},
      {"unclosed header keeps the section", "[S]\na=1\n[Settings\nb=2\n", "S", "b", "2"},
      {"bracket inside the name", "[Sett]ings]\na=1\n", "Sett]ings", "a", "1"},
      {"bracket inside the name, first part", "[Sett]ings]\na=1\n", "Sett", "a", kIniDefault},
      {"key with blanks inside", "[S]\nmy  key=1\n", "S", "my key", kIniDefault},
      // Values
      {"double quotes removed", "[S]\na=\"  q  \"\n", "S", "a", "  q  "},
      {"single quotes removed", "[S]\na='q'\n", "S", "a", "q"},
      {"quotes inside blanks removed", "[S]\na=  'q r'  \n", "S", "a", "q r"},
      {"unmatched quotes kept", "[S]\na='q\"\n", "S", "a", "'q\""},
      {"one quote kept", "[S]\na=\"\n", "S", "a", "\""},
      {"two quotes give empty", "[S]\na=''\n", "S", "a", ""},
      {"quote in the middle kept", "[S]\na=it's\n", "S", "a", "it's"},
      {"empty value is not the default", "[S]\na=\n", "S", "a", ""},
      {"blank value is empty", "[S]\na=  \t\n", "S", "a", ""},
      {"value keeps later equals signs", "[S]\na=b=c\n", "S", "a", "b=c"},
      {"semicolon inside a value kept", "[S]\na=1 ; note\n", "S", "a", "1 ; note"},
      {"blanks inside the value kept", "[S]\na=x \t y\n", "S", "a", "x \t y"},
      // Which line answers
      {"missing key", "[S]\na=1\n", "S", "b", kIniDefault},
      {"missing section", "[S]\na=1\n", "T", "a", kIniDefault},
      {"key of another section", "[S]\na=1\n[T]\nb=2\n", "S", "b", kIniDefault},
      {"first of two sections wins", "[S]\na=1\n[s]\na=2\nb=3\n", "S", "a", "1"},
      {"later same-named section is hidden", "[S]\na=1\n[S]\nb=3\n", "S", "b", kIniDefault},
      {"first of two keys wins", "[S]\na=1\nA=2\n", "S", "a", "1"},
      {"section of a key after another section", "[S]\n[T]\na=1\n", "S", "a", kIniDefault},
      {"lines before any section", "a=1\n[S]\n", "", "a", kIniDefault, true},
      {"lines before any section, named", "a=1\n[S]\n", "S", "a", kIniDefault},
      {"empty section name", "a=0\n[]\na=1\n", "", "a", "1", true},
      {"empty section name alone", "[]\na=1\n", "", "a", "1", true},
      {"comment line", "[S]\n;a=1\n", "S", "a", kIniDefault},
      {"comment line between keys", "[S]\n; x\na=1\n", "S", "a", "1"},
      {"commented header hides nothing", "[S]\n;[T]\na=1\n", "S", "a", "1"},
      {"blank lines inside the section", "[S]\n\n  \t\na=1\n", "S", "a", "1"},
      {"key without a value hides a later one", "[S]\na\na=1\n", "S", "a", kIniDefault},
      {"key without a value", "[S]\na\n", "S", "a", kIniDefault},
      // Line ends and encodings
      {"CR LF", "[S]\r\na=1\r\nb=2\r\n", "S", "b", "2"},
      {"LF", "[S]\na=1\nb=2\n", "S", "b", "2"},
      {"CR alone", "[S]\ra=1\rb=2\r", "S", "b", "2"},
      {"CR alone, next section", "[S]\ra=1\r[T]\rb=2\r", "T", "b", "2"},
      {"mixed line ends", "[S]\r\na=1\nb=2\rc=3\r\n", "S", "c", "3"},
      {"no line break at the end", "[S]\r\na=1", "S", "a", "1"},
      {"empty file", "", "S", "a", kIniDefault},
      {"end-of-file mark after the last value", "[S]\na=1\x1a", "S", "a", "1"},
      {"byte-order mark skipped", "\xEF\xBB\xBF[S]\na=1\n", "S", "a", "1"},
      {"UTF-8 value after a byte-order mark", "\xEF\xBB\xBF[S]\na=caf\xC3\xA9\n", "S", "a",
       "caf\xC3\xA9"},
      {"Windows-1252 without a mark", "[S]\na=caf\xE9\n", "S", "a", "caf\xC3\xA9"},
      {"Windows-1252 names", "[\xC4]\n\xE9=1\n", "\xC3\x84", "\xC3\xA9", "1"},
      {"UTF-16 little endian", Bytes("\xFF\xFE[\0S\0]\0\r\0\n\0a\0=\0\xE9\0\r\0\n\0"), "S", "a",
       "\xC3\xA9"},
      {"UTF-16 big endian", Bytes("\xFE\xFF\0[\0S\0]\0\n\0a\0=\0001\0\n"), "S", "a", "1"},
      {"UTF-8 names after a byte-order mark", "\xEF\xBB\xBF[\xC3\x84]\n\xC3\xA9=1\n", "\xC3\x84",
       "\xC3\xA9", "1"},
  };
  // The last group fixes the encodings: a UTF-16 mark in either byte order, a UTF-8 mark that is
  // skipped, and otherwise Windows-1252 bytes answered in UTF-8. CR LF, LF and a lone CR each end
  // a line, and an end-of-file mark after the last value is ignored.
  return cases;
}

}  // namespace linkdesk::test
