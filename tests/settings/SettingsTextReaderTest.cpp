/*
 * Tests ReadComponentText on settings text. A table of value cases shows that a value which
 * doesn't fit its property's kind or range is skipped without error, while the lines around it
 * still apply. A second table shows that syntax errors throw EParserError with a line-numbered
 * message and leave the object untouched. Separate tests cover nesting depth, a very long line,
 * encoding detection, the header name, collections and string lists that replace or keep existing
 * content, and a byte-identical round trip through WriteComponentText.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>

#include "AllKindsComponent.h"
#include "settings/ComponentFile.h"
#include "settings/SettingsTextReader.h"
#include "settings/SettingsTextWriter.h"

namespace linkdesk {
namespace {

using test::TAllKinds;

// Wraps property lines in a header and an "end" line with CRLF breaks, so each case lists only its
// properties.
std::string Wrap(const std::string& body) { return "object TAllKinds\r\n" + body + "\r\nend\r\n"; }

struct ReadCase {
  std::string label;
  std::string body;  // property lines between the header and "end"
  std::function<void(const TAllKinds&)> check;
};

class ReaderValues : public testing::TestWithParam<ReadCase> {};

// A mismatched value is skipped rather than thrown, so every case must read without an exception
// before its check runs.
TEST_P(ReaderValues, AppliesWhatFitsAndSkipsTheRest) {
  TAllKinds object;
  ASSERT_NO_THROW(ReadComponentText(object, Wrap(GetParam().body)));
  GetParam().check(object);
}

// Each case's label becomes the test name through the final lambda. A second property after a bad
// one, as with Limit = 4, shows that one skipped value does not stop the rest. Examples from the
// table: 2147483648 is one past the int32 maximum, so Count stays 0. $FFFFFFFF is taken as a bit
// pattern and gives -1. [opFast, opNone] drops the whole set, not just the unknown member.
INSTANTIATE_TEST_SUITE_P(
    Table, ReaderValues,
    testing::Values(
        ReadCase{"Hex", "  Count = $FF", [](const TAllKinds& o) { EXPECT_EQ(o.Count, 255); }},
        ReadCase{"HexBitPattern", "  Count = $FFFFFFFF",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Count, -1); }},
        ReadCase{"IntegerMinimum", "  Count = -2147483648",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Count, INT32_MIN); }},
        ReadCase{"IntegerOverflowSkipped", "  Count = 2147483648\r\n  Limit = 4",
                 [](const TAllKinds& o) {
                   // Count keeps its constructed 0 because the overflowing value was skipped.
                   EXPECT_EQ(o.Count, 0);
                   EXPECT_EQ(o.Limit, 4);
                 }},
        ReadCase{"StringForIntegerSkipped", "  Count = 'abc'\r\n  Limit = 4",
                 [](const TAllKinds& o) {
                   EXPECT_EQ(o.Count, 0);
                   EXPECT_EQ(o.Limit, 4);
                 }},
        ReadCase{"FloatForIntegerSkipped", "  Count = 1.5",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Count, 0); }},
        ReadCase{"CardinalMaximum", "  Mask = 4294967295",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Mask, UINT32_MAX); }},
        ReadCase{"NegativeCardinalSkipped", "  Mask = -1",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Mask, 0u); }},
        ReadCase{"NamesAndKeywordsIgnoreCase", "  ENABLED = TRUE\r\n  visible = false",
                 [](const TAllKinds& o) {
                   EXPECT_TRUE(o.Enabled);
                   EXPECT_FALSE(o.Visible);
                 }},
        ReadCase{"BooleanFromOtherIdentSkipped", "  Enabled = Yes",
                 [](const TAllKinds& o) { EXPECT_FALSE(o.Enabled); }},
        ReadCase{"Enumeration", "  Mode = MDAUTO",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Mode, test::TMode::mdAuto); }},
        ReadCase{"UnknownEnumerationSkipped", "  Mode = mdNone",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Mode, test::TMode::mdOff); }},
        ReadCase{"Set", "  Options = [opSafe,opFast]",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Options, 5u); }},
        ReadCase{"EmptySet", "  Options = []",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Options, 0u); }},
        ReadCase{"SetWithUnknownMemberSkipped", "  Options = [opFast, opNone]",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Options, 0u); }},
        ReadCase{"ColourName", "  Color = CLRED",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Color, 0x0000FF); }},
        ReadCase{"SystemColourName", "  Color = clBtnFace",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Color, static_cast<int32_t>(0xFF00000Fu)); }},
        ReadCase{"WebColourName", "  Color = clCornflowerblue",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Color, 0xED9564); }},
        ReadCase{"ColourNumber", "  Color = $1FFFFFFF",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Color, 0x1FFFFFFF); }},
        ReadCase{"UnknownColourSkipped", "  Color = clNothing",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Color, 0); }},
        ReadCase{"Charset", "  Charset = oem_charset",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Charset, 255); }},
        ReadCase{"QuotedApostrophe", "  Title = 'a'#39'b''c'",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Title, "a'b'c"); }},
        ReadCase{"ContinuedString", "  Title = \r\n    'ab' +\r\n    #$E9 + 'cd'",
                 [](const TAllKinds& o) {
                   // "+" joins pieces across lines. #$E9 is a hexadecimal character code, read as
                   // U+00E9 and stored as the UTF-8 bytes C3 A9 between "ab" and "cd".
                   EXPECT_EQ(o.Title,
                             "ab\xC3\xA9"
                             "cd");
                 }},
        ReadCase{"SurrogatePair", "  Title = #55357#56832",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Title, "\xF0\x9F\x98\x80"); }},
        ReadCase{"LoneSurrogate", "  Title = #55357'x'",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Title, "\xEF\xBF\xBDx"); }},
        ReadCase{"IdentForStringSkipped", "  Title = abc",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Title, ""); }},
        ReadCase{"ReadOnlyStringRead", "  Secret = 'old'",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Secret, "old"); }},
        ReadCase{"Extended", "  Level = -30.000000000000000000",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Level, -30); }},
        ReadCase{"IntegerForFloat", "  Level = 2",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Level, 2); }},
        ReadCase{"CurrencySuffix", "  Level = 1.5c",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Level, 1.5); }},
        ReadCase{"Exponent", "  Level = -1.5E-3",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Level, -0.0015); }},
        ReadCase{"Single", "  Ratio = 2.5s", [](const TAllKinds& o) { EXPECT_EQ(o.Ratio, 2.5f); }},
        ReadCase{"SingleOutOfRangeSkipped", "  Ratio = 1E300",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Ratio, 0.0f); }},
        ReadCase{"DateTime", "  Stamp = 45000.5d",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Stamp, 45000.5); }},
        ReadCase{"StringList", "  Notes.Strings = (\r\n    'x'\r\n    'y' + 'z')",
                 [](const TAllKinds& o) {
                   EXPECT_EQ(o.Notes, (std::vector<std::string>{"x", "yz"}));
                 }},
        ReadCase{"StringListWithNumberSkipped", "  Notes.Strings = ('x' 5)",
                 [](const TAllKinds& o) { EXPECT_TRUE(o.Notes.empty()); }},
        ReadCase{"DottedNames",
                 "  Font.Name = 'Arial'\r\n  font.lines.strings = ('a')\r\n  Font.Color = clBlue",
                 [](const TAllKinds& o) {
                   EXPECT_EQ(o.Font.Name, "Arial");
                   EXPECT_EQ(o.Font.Lines, std::vector<std::string>{"a"});
                   EXPECT_EQ(o.Font.Color, 0xFF0000);
                 }},
        ReadCase{"UnknownPropertySkipped", "  Nothing = 5\r\n  Other.Thing = ('x')\r\n  Count = 3",
                 [](const TAllKinds& o) { EXPECT_EQ(o.Count, 3); }},
        ReadCase{
            "UnusedValueFormsAccepted",
            "  Blob = {00 FF}\r\n  Items = <\r\n    item [0]\r\n      Width = 1\r\n    end>\r\n"
            "  inherited Child: TChild [2]\r\n    X = 1\r\n  end",
            [](const TAllKinds& o) {
              // Blob's binary value and the inherited child object parse without error but change
              // nothing. Only the Items collection is applied, and the item's "[0]" index is
              // accepted.
              ASSERT_EQ(o.Items.Count(), 1u);
              EXPECT_EQ(o.Items.Items(0).Width, 1);
            }}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.label; });

// One malformed text, with the exact message EParserError must carry.
struct BadText {
  std::string label;
  std::string text;
  std::string message;
};

class ReaderSyntaxErrors : public testing::TestWithParam<BadText> {};

// The whole text is parsed before any value is applied, so Count = 5 and Title = 'x' from kValid
// must not reach the object when a later line fails.
TEST_P(ReaderSyntaxErrors, FailWholeAndApplyNothing) {
  TAllKinds object;
  try {
    ReadComponentText(object, GetParam().text);
    FAIL() << "no error";
  } catch (const EParserError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
  EXPECT_EQ(object.Count, 0);
  EXPECT_EQ(object.Title, "");
}

const std::string kValid = "object TAllKinds\r\n  Count = 5\r\n  Title = 'x'\r\n";

INSTANTIATE_TEST_SUITE_P(
    Table, ReaderSyntaxErrors,
    testing::Values(
        BadText{"MissingEnd", kValid, "\"end\" expected on line 4"},
        BadText{"MissingValue", kValid + "  Limit =", "Invalid property value on line 4"},
        BadText{"MissingEquals", kValid + "  Limit 5\r\nend", "\"=\" expected on line 4"},
        BadText{"UnterminatedString", kValid + "  Title = 'abc\r\nend",
                "Unterminated string on line 4"},
        BadText{"NumberRunsIntoName", kValid + "  Limit = 12ab\r\nend", "Invalid number on line 4"},
        BadText{"ContinuationWithoutString", kValid + "  Title = 'a' + 5\r\nend",
                "String expected on line 4"},
        BadText{"EmptyHex", kValid + "  Limit = $\r\nend", "Invalid integer on line 4"},
        BadText{"HugeDecimal", kValid + "  Limit = 99999999999999999999\r\nend",
                "Invalid integer on line 4"},
        BadText{"CodeBeyondUtf16", kValid + "  Title = #70000\r\nend",
                "Invalid character code on line 4"},
        BadText{"OddBinary", kValid + "  Blob = {0F1}\r\nend", "Invalid binary value on line 4"},
        BadText{"StrayCharacter", kValid + "  ! \r\nend", "Invalid character on line 4"},
        BadText{"NulByte", kValid + std::string(1, '\0') + "end", "Invalid character on line 4"},
        BadText{"ItemKeywordMissing", kValid + "  Items = <\r\n    Width = 1>\r\nend",
                "\"item\" expected on line 5"},
        BadText{"NoObject", "Count = 5", "\"object\" expected on line 1"},
        BadText{"Empty", "", "\"object\" expected on line 1"},
        BadText{"Utf16LittleEndian", "\xFF\xFEo\0b\0", "ANSI or UTF8 encoding expected"},
        BadText{"Utf16BigEndian", "\xFE\xFF\0o", "ANSI or UTF8 encoding expected"},
        BadText{"Utf32LittleEndian", std::string("\xFF\xFE\0\0", 4),
                "ANSI or UTF8 encoding expected"},
        BadText{"Utf32BigEndian", std::string("\0\0\xFE\xFF", 4),
                "ANSI or UTF8 encoding expected"}),
    [](const testing::TestParamInfo<BadText>& info) { return info.param.label; });

// 100000 nested parentheses and 100000 nested object headers must end in EParserError instead of
// recursion deep enough to overflow the stack.
TEST(SettingsTextReader, DeepNestingFailsInsteadOfExhaustingTheStack) {
  std::string text = "object TAllKinds\r\n  Notes.Strings = ";
  text += std::string(100000, '(');
  TAllKinds object;
  EXPECT_THROW(ReadComponentText(object, text), EParserError);

  std::string objects;
  for (int i = 0; i < 100000; ++i) objects += "object A\r\n";
  EXPECT_THROW(ReadComponentText(object, objects), EParserError);
}

// A 1 MiB quoted string on one line is read in full, with no line-length limit cutting it short.
TEST(SettingsTextReader, ReadsAHugeLine) {
  TAllKinds object;
  ReadComponentText(object, Wrap("  Title = '" + std::string(1 << 20, 'q') + "'"));
  EXPECT_EQ(object.Title.size(), 1u << 20);
}

TEST(SettingsTextReader, EncodingOfTextWithoutMark) {
  TAllKinds object;
  // UTF-8 without a mark is UTF-8; bytes that are not UTF-8 are Windows-1252.
  ReadComponentText(object, Wrap("  Title = 'caf\xC3\xA9'\r\n  Font.Name = 'caf\xE9 \x80'"));
  EXPECT_EQ(object.Title, "caf\xC3\xA9");
  // Title's valid UTF-8 is kept in the same text where Font.Name falls back. E9 decodes to é (C3
  // A9) and 80 to the euro sign (E2 82 AC).
  EXPECT_EQ(object.Font.Name, "caf\xC3\xA9 \xE2\x82\xAC");

  TAllKinds marked;
  // The UTF-8 mark EF BB BF is consumed before the header, so "object" is still found and é is
  // read once, not re-decoded.
  ReadComponentText(marked, "\xEF\xBB\xBF" + Wrap("  Title = '\xC3\xA9'"));
  EXPECT_EQ(marked.Title, "\xC3\xA9");
}

// Keywords match regardless of case. "Main" replaces the prior Name, and the type after the colon
// is not checked against TAllKinds.
TEST(SettingsTextReader, HeaderNameBecomesTheNameAndTheClassIsNotCompared) {
  TAllKinds object;
  object.Name = "Before";
  ReadComponentText(object, "OBJECT Main: TSomethingElse\r\n  Count = 1\r\nEND");
  EXPECT_EQ(object.Name, "Main");
  EXPECT_EQ(object.Count, 1);

  // A header without a name leaves the Name from the earlier read unchanged.
  ReadComponentText(object, "object TAllKinds\r\nend");
  EXPECT_EQ(object.Name, "Main");
}

// "<>" leaves the three existing items in place, while a list with items replaces them all.
TEST(SettingsTextReader, CollectionWithItemsReplacesAndEmptyOneKeeps) {
  TAllKinds object;
  for (int width : {1, 2, 3}) object.Items.Add().Width = width;

  ReadComponentText(object, Wrap("  Items = <>"));
  ASSERT_EQ(object.Items.Count(), 3u);

  ReadComponentText(object, Wrap("  Items = <\r\n    item\r\n      Width = 7\r\n      Bogus = 1\r\n"
                                 "    end\r\n    item\r\n    end>"));
  // The unknown Bogus line inside an item is skipped, and an item with no properties keeps Width
  // at 0.
  ASSERT_EQ(object.Items.Count(), 2u);
  EXPECT_EQ(object.Items.Items(0).Width, 7);
  EXPECT_EQ(object.Items.Items(1).Width, 0);
}

// A string list missing from the text keeps its lines. One present in the text replaces every line
// rather than appending.
TEST(SettingsTextReader, StringListInTheFileReplacesAllLines) {
  TAllKinds object;
  object.Notes = {"a", "b", "c"};
  ReadComponentText(object, Wrap("  Count = 1"));
  EXPECT_EQ(object.Notes.size(), 3u);
  ReadComponentText(object, Wrap("  Notes.Strings = ('z')"));
  EXPECT_EQ(object.Notes, std::vector<std::string>{"z"});
}

// Values chosen to stress the writer: Title holds an apostrophe, CRLF, 150 characters that force
// line breaks, and 2- and 4-byte UTF-8. Ratio 0.1f must come back exact from its widened decimal
// form. Notes ends with an empty line.
TEST(SettingsTextReader, RoundTripIsByteIdentical) {
  TAllKinds object;
  object.Name = "Main";
  object.Count = -3;
  object.Limit = 11;
  object.Mask = 0xFFFFFFFF;
  object.Enabled = true;
  object.Visible = false;
  object.Mode = test::TMode::mdManual;
  object.Options = 6;
  object.Color = 0x00D7FF;  // web gold
  object.Charset = 238;
  object.Title = "It's\r\n" + std::string(150, 'w') + "\xC3\xA9\xF0\x9F\x98\x80";
  object.Level = 0.0177827941;
  object.Ratio = 0.1f;
  object.Stamp = 45000.25;
  object.Notes = {"one", std::string(70, 'n'), ""};
  object.Font.Name = "Segoe UI";
  object.Font.Color = 0x123456;
  object.Items.Add().Caption = "first";
  object.Items.Add().Width = 9;

  const std::string text = WriteComponentText(object);
  TAllKinds copy;
  ReadComponentText(copy, text);
  // Writing the copy must reproduce the first text byte for byte, so nothing is lost or
  // reformatted on the way through the reader.
  EXPECT_EQ(WriteComponentText(copy), text);
  EXPECT_EQ(copy.Title, object.Title);
  EXPECT_EQ(copy.Ratio, object.Ratio);
  EXPECT_EQ(copy.Notes, object.Notes);
  EXPECT_EQ(copy.Color, object.Color);
  EXPECT_EQ(copy.Items.Items(0).Caption, "first");
}

}  // namespace
}  // namespace linkdesk
