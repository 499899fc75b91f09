/*
 * Tests WriteComponentText on TAllKinds and TSettings. WriterKinds looks for a text fragment or,
 * when written is false, checks that a property name is absent; this shows that properties at
 * their default, empty strings and lists, and read-only or infinite values are left out.
 * WriterStrings checks how a Title is quoted, escaped as "#" codes and split into 64-character
 * continuation lines. The last two tests compare a whole TSettings file and check when a UTF-8
 * byte order mark comes first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "AllKindsComponent.h"
#include "settings/SettingsTextWriter.h"
#include "settings/TSettings.h"

namespace linkdesk {
namespace {

using test::TAllKinds;

// written defaults to true. A false case checks that the expected name does not appear anywhere in
// the text.
struct WriteCase {
  std::string label;
  std::function<void(TAllKinds&)> change;
  std::string expected;  // a fragment of the text, or the name that must not appear
  bool written = true;
};

class WriterKinds : public testing::TestWithParam<WriteCase> {};

TEST_P(WriterKinds, WritesEachKindByItsRules) {
  TAllKinds object;
  GetParam().change(object);
  const std::string text = WriteComponentText(object);
  if (GetParam().written) {
    EXPECT_NE(text.find(GetParam().expected), std::string::npos) << text;
  } else {
    EXPECT_EQ(text.find(GetParam().expected), std::string::npos) << text;
  }
}

// Count has no default, so 0 is still written. Doubles are written with 18 fixed decimals, which
// holds only 16 significant digits of 1/3, and switch to exponent form for 1e20. Singles are
// widened to double, printed to 15 significant digits and given the suffix "s", so 0.1f becomes
// 0.100000001490116s. Colours use a name only when that name reads back as the same value.
INSTANTIATE_TEST_SUITE_P(
    Table, WriterKinds,
    testing::Values(
        WriteCase{"IntegerWithoutDefaultAlways", [](TAllKinds&) {}, "\r\n  Count = 0\r\n"},
        WriteCase{"NegativeInteger", [](TAllKinds& o) { o.Count = -7; }, "  Count = -7\r\n"},
        WriteCase{"IntegerAtDefault", [](TAllKinds&) {}, "Limit", false},
        WriteCase{"IntegerOffDefault", [](TAllKinds& o) { o.Limit = 3; }, "  Limit = 3\r\n"},
        WriteCase{"Cardinal", [](TAllKinds& o) { o.Mask = 4000000000u; },
                  "  Mask = 4000000000\r\n"},
        WriteCase{"FalseWithoutDefault", [](TAllKinds&) {}, "  Enabled = False\r\n"},
        WriteCase{"BooleanAtDefault", [](TAllKinds&) {}, "Visible", false},
        WriteCase{"BooleanOffDefault", [](TAllKinds& o) { o.Visible = false; },
                  "  Visible = False\r\n"},
        WriteCase{"EnumerationAtDefault", [](TAllKinds&) {}, "Mode", false},
        WriteCase{"Enumeration", [](TAllKinds& o) { o.Mode = test::TMode::mdAuto; },
                  "  Mode = mdAuto\r\n"},
        WriteCase{"Set", [](TAllKinds& o) { o.Options = 5; }, "  Options = [opFast, opSafe]\r\n"},
        WriteCase{"EmptySetAtDefault", [](TAllKinds&) {}, "Options", false},
        WriteCase{"ColourName", [](TAllKinds& o) { o.Color = 0x0000FF; }, "  Color = clRed\r\n"},
        WriteCase{"SystemColour", [](TAllKinds& o) { o.Color = test::kWindowText; },
                  "  Color = clWindowText\r\n"},
        WriteCase{"WebColour", [](TAllKinds& o) { o.Color = 0xFFF8F0; },
                  "  Color = clAliceblue\r\n"},
        WriteCase{"WebColourEqualToBase", [](TAllKinds& o) { o.Color = 0xFFFF00; },
                  "  Color = clAqua\r\n"},
        // Web sky blue would be "clSkyblue", which reads back as clSkyBlue: written as a number.
        WriteCase{"WebColourShadowedByBase", [](TAllKinds& o) { o.Color = 0xEBCE87; },
                  "  Color = 15453831\r\n"},
        WriteCase{"UnnamedColour", [](TAllKinds& o) { o.Color = 0x123456; },
                  "  Color = 1193046\r\n"},
        WriteCase{"Charset", [](TAllKinds& o) { o.Charset = 204; },
                  "  Charset = RUSSIAN_CHARSET\r\n"},
        WriteCase{"UnnamedCharset", [](TAllKinds& o) { o.Charset = 3; }, "  Charset = 3\r\n"},
        WriteCase{"EmptyString", [](TAllKinds&) {}, "Title", false},
        WriteCase{"String", [](TAllKinds& o) { o.Title = "192.0.2.10"; },
                  "  Title = '192.0.2.10'\r\n"},
        WriteCase{"ReadOnlyString", [](TAllKinds& o) { o.Secret = "x"; }, "Secret", false},
        WriteCase{"ZeroDouble", [](TAllKinds&) {}, "Level", false},
        WriteCase{"DoubleNegative", [](TAllKinds& o) { o.Level = -10; },
                  "  Level = -10.000000000000000000\r\n"},
        WriteCase{"DoubleSmall", [](TAllKinds& o) { o.Level = 0.0177827941; },
                  "  Level = 0.017782794100000000\r\n"},
        WriteCase{"DoubleSixteenDigits", [](TAllKinds& o) { o.Level = 1.0 / 3; },
                  "  Level = 0.333333333333333300\r\n"},
        WriteCase{"DoubleRoundedAtEighteenDecimals", [](TAllKinds& o) { o.Level = 1.25e-17; },
                  "  Level = 0.000000000000000013\r\n"},
        WriteCase{"DoubleHuge", [](TAllKinds& o) { o.Level = 1e20; },
                  "  Level = 1.000000000000000E20\r\n"},
        WriteCase{"DoubleInfinity", [](TAllKinds& o) { o.Level = 1.0 / 0.0; }, "Level", false},
        WriteCase{"Single", [](TAllKinds& o) { o.Ratio = 2.5f; }, "  Ratio = 2.5s\r\n"},
        WriteCase{"SingleWidened", [](TAllKinds& o) { o.Ratio = 0.1f; },
                  "  Ratio = 0.100000001490116s\r\n"},
        WriteCase{"SingleExponent", [](TAllKinds& o) { o.Ratio = 1e20f; },
                  "  Ratio = 1.00000002004088E20s\r\n"},
        WriteCase{"SingleTiny", [](TAllKinds& o) { o.Ratio = -1e-6f; },
                  "  Ratio = -9.99999997475243E-7s\r\n"},
        WriteCase{"DateTime", [](TAllKinds& o) { o.Stamp = 45000.5; }, "  Stamp = 45000.5d\r\n"},
        WriteCase{"EmptyStringList", [](TAllKinds&) {}, "Notes", false},
        WriteCase{"StringList",
                  [](TAllKinds& o) {
                    // An empty last line is still written, as '', so the line count survives a
                    // read.
                    o.Notes = {"a", ""};
                  },
                  "  Notes.Strings = (\r\n    'a'\r\n    '')\r\n"},
        WriteCase{"NestedObject", [](TAllKinds& o) { o.Font.Name = "Segoe UI"; },
                  "  Font.Name = 'Segoe UI'\r\n"},
        WriteCase{"NestedObjectDefault", [](TAllKinds&) {}, "Font.Color", false},
        WriteCase{"NestedStringList", [](TAllKinds& o) { o.Font.Lines = {"x"}; },
                  "  Font.Lines.Strings = (\r\n    'x')\r\n"},
        WriteCase{"EmptyCollection", [](TAllKinds&) {}, "  Items = <>\r\nend\r\n"},
        WriteCase{"Collection", [](TAllKinds& o) { o.Items.Add().Width = 5; },
                  "  Items = <\r\n    item\r\n      Width = 5\r\n    end>\r\nend\r\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return info.param.label; });

struct QuotedCase {
  std::string label;
  std::string value;
  std::string expected;  // everything after "Title = " up to the end of the property
};

class WriterStrings : public testing::TestWithParam<QuotedCase> {};

// Only Title is set, so the fragment between "Title = " and the Items line is exactly the quoted
// value.
TEST_P(WriterStrings, QuotesAndBreaksStrings) {
  TAllKinds object;
  object.Title = GetParam().value;
  const std::string text = WriteComponentText(object);
  // Title is followed by Items, the next property written for this object.
  const size_t start = text.find("Title = ") + 8;
  EXPECT_EQ(text.substr(start, text.find("\r\n  Items = ", start) - start), GetParam().expected);
  EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x80;
  })) << "string values keep the file plain ASCII";
}

// The apostrophe and CRLF are written as #39 and #13#10 codes outside quotes, and é as #233. The
// emoji becomes the surrogate pair #55357#56832. Sixty-four characters fit on one line. At 65 the
// value moves to continuation lines that start with CRLF and four spaces and are joined by " +".
// 130 characters split as 64, 64 and 2.
INSTANTIATE_TEST_SUITE_P(
    Table, WriterStrings,
    testing::Values(QuotedCase{"ApostropheAndLineBreak", "It's\r\nok", "'It'#39's'#13#10'ok'"},
                    QuotedCase{"Accent", "caf\xC3\xA9", "'caf'#233"},
                    QuotedCase{"SurrogatePair", "\xF0\x9F\x98\x80", "#55357#56832"},
                    QuotedCase{"ExactlyOneLine", std::string(64, 'a'),
                               "'" + std::string(64, 'a') + "'"},
                    QuotedCase{"OneCharacterTooLong", std::string(65, 'a'),
                               "\r\n    '" + std::string(64, 'a') + "' +\r\n    'a'"},
                    QuotedCase{"HundredThirtyCharacters", std::string(130, 'x'),
                               "\r\n    '" + std::string(64, 'x') + "' +\r\n    '" +
                                   std::string(64, 'x') + "' +\r\n    'xx'"},
                    // A "#" code counts as one character of the line.
                    QuotedCase{"CodesCountAsOne", std::string(63, 'a') + "\tb",
                               "\r\n    '" + std::string(63, 'a') + "'#9 +\r\n    'b'"}),
    [](const testing::TestParamInfo<QuotedCase>& info) { return info.param.label; });

// Pins the full file for TSettings: properties in declared order, then one item block per column
// with Width, Pos and Visible.
TEST(SettingsTextWriter, WritesTheConnectionSettingsLayout) {
  TSettings settings;
  settings.Server = "192.0.2.10";
  settings.TLS = true;
  settings.Port = 9000;
  settings.User = "studio";
  const int widths[] = {60, 90, 300, 60};
  for (int i = 0; i < 4; ++i) {
    TMyColumn& column = settings.PlaylistCols.Add();
    column.Width = widths[i];
    column.Pos = i;
    column.Visible = true;
  }
  std::string expected =
      "object TSettings\r\n"
      "  Server = '192.0.2.10'\r\n"
      "  TLS = True\r\n"
      "  Port = 9000\r\n"
      "  User = 'studio'\r\n"
      "  PlaylistCols = <";
  for (int i = 0; i < 4; ++i) {
    expected += "\r\n    item\r\n      Width = " + std::to_string(widths[i]);
    expected += "\r\n      Pos = " + std::to_string(i);
    expected += "\r\n      Visible = True\r\n    end";
  }
  // The collection's ">" follows the last item's "end" directly, and the object's "end" closes the
  // file.
  expected += ">\r\nend\r\n";
  EXPECT_EQ(WriteComponentText(settings), expected);
}

// A non-ASCII Title alone adds no mark, since it is written as "#" codes. Only a non-ASCII Name,
// written as raw UTF-8 in the header, puts EF BB BF first. rfind(..., 0) == 0 checks for a prefix.
TEST(SettingsTextWriter, ByteOrderMarkOnlyForNamesBeyondAscii) {
  TAllKinds object;
  object.Title = "\xC3\xA9";
  object.Name = "Main";
  EXPECT_EQ(WriteComponentText(object).rfind("object Main: TAllKinds\r\n", 0), 0u);

  object.Name = "M\xC3\xBCller";
  EXPECT_EQ(WriteComponentText(object).rfind("\xEF\xBB\xBFobject M\xC3\xBCller: TAllKinds\r\n", 0),
            0u);
}

}  // namespace
}  // namespace linkdesk
