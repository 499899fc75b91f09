// The XML replies, start-time display and body charsets.

#include <gtest/gtest.h>

#include <stdexcept>

#include "api/BodyText.h"
#include "api/ReplyReaders.h"
#include "api/TimeFormat.h"

namespace linkdesk {
namespace {

// The target display for start times: 24-hour clock with seconds.
const TTimeFormat kLongTime("%H:%M:%S");

struct PlaylistCase {
  const char* name;
  std::string xml;
  std::vector<TPlaylistItem> expected;
};

// Any element named "track", in any letter case and at any depth, is one playlist item; elements
// named TRACKS or TRACKER are not. Attribute names must match exactly, so a lower-case casttitle
// yields an empty title. Entities are resolved and tabs and newlines in values become spaces. When
// the XML breaks off, the tracks before the break are kept. Items are title, duration and start
// time; only the start time is reformatted.
TEST(ReadPlaylistTest, FindsTracksAsTheServerWritesThem) {
  const PlaylistCase cases[] = {
      {"empty reply", "", {}},
      {"no track", "<playlist/>", {}},
      {"one track",
       R"(<playlist><TRACK CASTTITLE="A" DURATION="3:10" STARTTIME="12:00:00"/></playlist>)",
       {{"A", "3:10", "12:00:00"}}},
      {"any case of the tag, start and end tags, any depth",
       R"(<a><b><track CASTTITLE="1"></track></b><Track CASTTITLE="2">text<x/></Track></a>)",
       {{"1", "", ""}, {"2", "", ""}}},
      {"attribute names are case-sensitive",
       R"(<p><TRACK casttitle="A" Duration="1" starttime="9:5:3"/></p>)",
       {{"", "", ""}}},
      {"other elements and attributes are ignored",
       R"(<p id="1"><TRACKS/><TRACK X="y" CASTTITLE="B"/><TRACKER/></p>)",
       {{"B", "", ""}}},
      {"entities resolved, white space in values normalised",
       "<p><TRACK CASTTITLE=\"Rock &amp; Roll &#233; &lt;3&gt;\ta\nb\" "
       "DURATION=\"&#x33;:00\"/></p>",
       {{"Rock & Roll \xC3\xA9 <3> a b", "3:00", ""}}},
      {"internal entity of the document",
       R"(<!DOCTYPE p [<!ENTITY st "Station">]><p><TRACK CASTTITLE="&st; ID"/></p>)",
       {{"Station ID", "", ""}}},
      {"a declared encoding does not decode the text twice",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><p><TRACK CASTTITLE=\"Caf\xC3\xA9\"/></p>",
       {{"Caf\xC3\xA9", "", ""}}},
      {"malformed rest: what came before counts",
       R"(<p><TRACK CASTTITLE="A"/><TRACK CASTTITLE="B"/><oops</p>)",
       {{"A", "", ""}, {"B", "", ""}}},
      {"start time converted, duration kept",
       R"(<p><TRACK DURATION="9:5:3" STARTTIME="9:5:3"/></p>)",
       {{"", "9:5:3", "09:05:03"}}},
  };
  // Streams the case name so a failing case names itself.
  for (const auto& c : cases) {
    EXPECT_EQ(ReadPlaylist(c.xml, kLongTime), c.expected) << c.name;
  }
}

// The last Playback element, in any letter case, decides. A value that is not a whole number
// fitting int32 gives -1, even after an earlier valid one. A leading "+" or "-" is accepted. With
// no Playback element at all, the second argument (0 here) is returned, also for an empty reply.
TEST(ReadPlaylistPosTest, LastPlaybackElementWins) {
  const struct {
    std::string xml;
    int32_t expected;
  } cases[] = {
      {R"(<info><Playback playlistpos="7"/></info>)", 7},
      {R"(<info><playback playlistpos="7"></playback></info>)", 7},
      {R"(<info><Playback playlistpos="x"/></info>)", -1},
      {R"(<info><Playback playlistpos=""/></info>)", -1},
      {R"(<info><Playback playlistpos="3.5"/></info>)", -1},
      {R"(<info><Playback playlistpos="99999999999"/></info>)", -1},
      {R"(<info><Playback PLAYLISTPOS="7"/></info>)", -1},
      {R"(<info><Playback/></info>)", -1},
      {R"(<info><Playback playlistpos="+4"/></info>)", 4},
      {R"(<info><Playback playlistpos="-2"/></info>)", -2},
      {R"(<a><Playback playlistpos="2"/><b><PLAYBACK playlistpos="5"/></b></a>)", 5},
      {R"(<a><Playback playlistpos="2"/><Playback playlistpos="y"/></a>)", -1},
      {R"(<info><Other playlistpos="7"/></info>)", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadPlaylistPos(c.xml, 0), c.expected) << c.xml;
}

// Only H:M:S with one or two digits per field, hour 0 to 23 and minutes and seconds 0 to 59, with
// no sign or surrounding blanks, is reformatted. Anything else, such as "009:05:00" or "24:00:00",
// is returned unchanged.
TEST(FormatStartTimeTest, OnlyAWellFormedTimeOfDayIsConverted) {
  const struct {
    std::string value;
    std::string expected;
  } cases[] = {
      {"9:5:3", "09:05:03"},
      {"12:00:00", "12:00:00"},
      {"0:0:0", "00:00:00"},
      {"23:59:59", "23:59:59"},
      // Anything else stays as the server wrote it.
      {"9:05", "9:05"},
      {"", ""},
      {"1:2:3:4", "1:2:3:4"},
      {" 9:05:00", " 9:05:00"},
      {"9:05:00 ", "9:05:00 "},
      {"2024-05-01 09:05:00", "2024-05-01 09:05:00"},
      {"9:xx:00", "9:xx:00"},
      {"::", "::"},
      {"+9:05:03", "+9:05:03"},
      {"-1:00:00", "-1:00:00"},
      {"009:05:00", "009:05:00"},
      {"24:00:00", "24:00:00"},
      {"12:60:00", "12:60:00"},
      {"12:00:60", "12:00:60"},
      {"noon", "noon"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatStartTime(c.value, kLongTime), c.expected) << c.value;

  EXPECT_EQ(FormatStartTime("14:05:09", TTimeFormat("%I:%M:%S %p")), "02:05:09 PM");
  EXPECT_EQ(FormatStartTime("9:5:3", TTimeFormat("%T")), "09:05:03");
  EXPECT_EQ(FormatStartTime("9:5:3", TTimeFormat("%H.%M.%S")), "09.05.03");
  // The locale's own format writes a time of day with its seconds.
  EXPECT_NE(FormatStartTime("14:05:09", TTimeFormat::FromLocale()).find("05:09"),
            std::string::npos);
}

// The charset parameter is found case-insensitively, quoted or not, after any other parameters.
// With no charset the body is read as UTF-8. Bytes that are invalid in the charset become U+FFFD
// instead of failing.
TEST(BodyTextTest, DecodesByTheNamedCharset) {
  const struct {
    std::string contentType;
    std::string body;
    std::string expected;
  } cases[] = {
      {"", "caf\xC3\xA9", "caf\xC3\xA9"},
      {"text/plain", "caf\xC3\xA9", "caf\xC3\xA9"},
      {"text/plain; charset=utf-8", "caf\xC3\xA9", "caf\xC3\xA9"},
      {"text/plain;CHARSET=\"UTF-8\"", "caf\xC3\xA9", "caf\xC3\xA9"},
      {"text/plain; charset=ISO-8859-1", "caf\xE9", "caf\xC3\xA9"},
      {"text/xml; format=x; charset=windows-1252", "\x80", "\xE2\x82\xAC"},
      {"text/plain; charset=utf-8", "caf\xE9!", "caf\xEF\xBF\xBD!"},  // not UTF-8
      {"text/plain; charset=us-ascii", "a\xE9z", "a\xEF\xBF\xBDz"},   // not in the charset
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeBodyText(c.body, c.contentType), c.expected) << c.contentType;
  }
  // A charset the decoder doesn't know throws rather than guessing.
  EXPECT_THROW(DecodeBodyText("x", "text/plain; charset=x-no-such-charset"), std::runtime_error);
}

// The other names of common charsets that servers send: latin1 keeps 0x80 a control character
// where cp1252 makes it the euro sign.
TEST(BodyTextTest, DecodesByTheOtherNamesOfCommonCharsets) {
  // The same byte 0x80 tells the aliases apart: the latin1 names keep it as the control character
  // U+0080, while cp1252 maps it to the euro sign.
  const struct {
    const char* charset;
    std::string body;
    std::string expected;
  } cases[] = {
      {"latin1", "\xFC\x80", "\xC3\xBC\xC2\x80"},
      {"L1", "\xFC\x80", "\xC3\xBC\xC2\x80"},
      {"iso_8859-1", "\xFC\x80", "\xC3\xBC\xC2\x80"},
      {"ISO8859-1", "\xFC\x80", "\xC3\xBC\xC2\x80"},
      {"iso88591", "\xFC\x80", "\xC3\xBC\xC2\x80"},
      {"ISO_8859-1:1987", "\xFC\x80", "\xC3\xBC\xC2\x80"},
      {"IBM819", "\xFC\x80", "\xC3\xBC\xC2\x80"},
      {"cp1252", "\xFC\x80", "\xC3\xBC\xE2\x82\xAC"},
      {"CP1252", "\xFC\x80", "\xC3\xBC\xE2\x82\xAC"},
      {"latin2", "\xB1", "\xC4\x85"},
      {"latin5", "\xFD", "\xC4\xB1"},
      {"latin-9", "\xA4", "\xE2\x82\xAC"},
      {"iso_8859-15", "\xA4", "\xE2\x82\xAC"},
      {"cp850", "\x81", "\xC3\xBC"},
      {"utf8", "caf\xC3\xA9", "caf\xC3\xA9"},
      {"us", "a\xE9z", "a\xEF\xBF\xBDz"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeBodyText(c.body, std::string("text/plain; charset=") + c.charset), c.expected)
        << c.charset;
  }
  // A near-miss name such as "iso-8859-99" or a bare "cp" is not matched to some other charset; it
  // throws.
  EXPECT_THROW(DecodeBodyText("x", "text/plain; charset=iso-8859-99"), std::runtime_error);
  EXPECT_THROW(DecodeBodyText("x", "text/plain; charset=cp"), std::runtime_error);
}

// The output always ends in cafeUtf8. When the declaration decides, the body carries windows-1252
// bytes, which must be converted. Otherwise the body is already UTF-8, and wrongly applying
// windows-1252 would garble it. The declaration itself, BOM included, is copied through unchanged.
TEST(BodyTextTest, WithoutACharsetTheXmlDeclarationDecides) {
  const std::string cafe1252 = "Caf\xE9 \x80", cafeUtf8 = "Caf\xC3\xA9 \xE2\x82\xAC";
  const struct {
    std::string contentType;
    std::string declaration;
    bool declarationDecides;
  } cases[] = {
      {"text/xml", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>", true},
      {"", "<?xml version='1.0' encoding = 'windows-1252' ?>", true},
      {"text/xml", "<?xml version=\"1.0\"\n encoding=\"WINDOWS-1252\"\n?>", true},
      // The header's charset wins over the declaration.
      {"text/xml; charset=utf-8", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>", false},
      // A declaration not at the very start, without an encoding, or cut: UTF-8.
      {"text/xml", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1252\"?>", false},
      {"text/xml", " <?xml version=\"1.0\" encoding=\"windows-1252\"?>", false},
      {"text/xml", "<?xml version=\"1.0\"?>", false},
      {"text/xml", "<?xml-stylesheet encoding=\"windows-1252\"?>", false},
      {"text/xml", "<?xml version=\"1.0\" myencoding=\"windows-1252\"?>", false},
      {"text/xml", "<?xml version=\"1.0\" encoding=\"windows-1252\"", false},
      // A 16-bit encoding can't be true of a declaration read byte by byte.
      {"text/xml", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>", false},
  };
  for (const auto& c : cases) {
    const std::string body = c.declaration + (c.declarationDecides ? cafe1252 : cafeUtf8);
    EXPECT_EQ(DecodeBodyText(body, c.contentType), c.declaration + cafeUtf8) << c.declaration;
  }
}

// Writes each 16-bit unit as two bytes in the chosen order, without a byte order mark.
std::string Utf16Bytes(std::u16string_view units, bool littleEndian) {
  std::string bytes;
  for (const char16_t unit : units) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += littleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

// A lone or misplaced surrogate is one bad character: it becomes U+FFFD and the text after it
// stays in step, in either byte order, named or marked.
TEST(BodyTextTest, Utf16SurrogatesOutOfPlaceBecomeReplacementCharacters) {
  const std::string replacement = "\xEF\xBF\xBD";
  const struct {
    const char* name;
    std::u16string units;
    std::string expected;
  } cases[] = {
      {"pair", u"a\xD83D\xDE00z", "a\xF0\x9F\x98\x80z"},
      {"lone high", u"a\xD800z", "a" + replacement + "z"},
      {"lone high at the end", u"a\xDBFF", "a" + replacement},
      {"lone low", u"a\xDC00z", "a" + replacement + "z"},
      {"swapped pair", u"a\xDE00\xD83Dz", "a" + replacement + replacement + "z"},
      {"two highs then a low", u"\xD800\xD83D\xDE00", replacement + "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    // Each case is checked in both byte orders, named by an explicit UTF-16LE or UTF-16BE charset
    // or marked by a BOM under plain "utf-16".
    for (const bool littleEndian : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (littleEndian ? ", little endian" : ", big endian"));
      const std::string bytes = Utf16Bytes(c.units, littleEndian);
      const std::string mark = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
      const std::string order = littleEndian ? "UTF-16LE" : "UTF-16BE";
      EXPECT_EQ(DecodeBodyText(bytes, "text/xml; charset=" + order), c.expected);
      EXPECT_EQ(DecodeBodyText(mark + bytes, "text/xml; charset=utf-16"), c.expected);
      // A cut last unit is one more bad character.
      EXPECT_EQ(DecodeBodyText(bytes + 'x', "text/xml; charset=" + order),
                c.expected + replacement);
    }
  }
  // Without a mark, UTF-16 is big endian.
  EXPECT_EQ(DecodeBodyText(Utf16Bytes(u"\xD800ok", false), "text/xml; charset=UTF16"),
            replacement + "ok");
}

// Decoding then parsing: the lone surrogate becomes U+FFFD inside track B's title, and track C
// after it is still found.
TEST(BodyTextTest, ALoneSurrogateInAUtf16PlaylistHidesNoTrack) {
  const std::u16string xml =
      u"<playlist><TRACK CASTTITLE=\"A\"/><TRACK CASTTITLE=\"B\xD800\"/>"
      u"<TRACK CASTTITLE=\"C\"/></playlist>";
  // FF FE marks little-endian order, matching Utf16Bytes(xml, true).
  const std::string text =
      DecodeBodyText("\xFF\xFE" + Utf16Bytes(xml, true), "text/xml; charset=UTF-16");
  const TPlaylist playlist = ReadPlaylist(text, kLongTime);
  ASSERT_EQ(playlist.size(), 3u);
  EXPECT_EQ(playlist[1].Title, "B\xEF\xBF\xBD");
  EXPECT_EQ(playlist[2].Title, "C");
}

}  // namespace
}  // namespace linkdesk
