// URL encoding, base64 lines and the insert form.

#include <gtest/gtest.h>

#include <system_error>

#include "ApiTestHelpers.h"
#include "api/Base64.h"
#include "api/InsertForm.h"
#include "api/ServerUrl.h"
#include "api/UrlEncode.h"
#include "support/FileFaults.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::TempDir;

// One input and its expected encoding, shared by the URL and base64 tables.
struct EncodeCase {
  std::string input;
  std::string expected;
};

// Letters, digits and "!$'()*-.@_" pass through and a space becomes "+". Every other byte is
// written as %XX with upper-case hex. Ill-formed UTF-8 becomes %EF%BF%BD, the UTF-8 of U+FFFD:
// once for the lone byte in "caf\xE9", and three times for the encoded surrogate and for the cut
// four-byte sequence.
TEST(UrlEncodeTest, EncodesByTheRules) {
  const EncodeCase cases[] = {
      {"", ""},
      {"AZaz09", "AZaz09"},
      {"!$'()*-.@_", "!$'()*-.@_"},
      {"a b", "a+b"},
      {"+/=~&", "%2B%2F%3D%7E%26"},
      {"\r\n", "%0D%0A"},
      {std::string("\0\x1f\x7f", 3), "%00%1F%7F"},
      {"#%?:;,[]{}\"<>\\^`|", "%23%25%3F%3A%3B%2C%5B%5D%7B%7D%22%3C%3E%5C%5E%60%7C"},
      {"\xC3\xA9", "%C3%A9"},                             // e acute
      {"\xE2\x82\xAC", "%E2%82%AC"},                      // euro sign
      {"\xF0\x9F\x8E\xB5", "%F0%9F%8E%B5"},               // beyond the BMP: one character
      {"caf\xE9", "caf%EF%BF%BD"},                        // ill-formed: replacement character
      {"\xED\xA0\x80x", "%EF%BF%BD%EF%BF%BD%EF%BF%BDx"},  // an encoded lone surrogate
      {"\xF0\x9F\x8E", "%EF%BF%BD%EF%BF%BD%EF%BF%BD"},    // cut sequence
  };
  // Streams the input so a failing case names itself.
  for (const auto& c : cases) EXPECT_EQ(UrlEncode(c.input), c.expected) << c.input;
}

// Concatenates text the given number of times; zero times gives an empty string.
std::string Repeat(std::string_view text, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

// 57 input bytes make 19 groups of four, so a full line is 76 characters. For 55 bytes the padded
// last group still fills the line, so it gets its CR LF; 58 bytes spill one padded group onto a
// second line, with no break after it.
TEST(Base64Test, BreaksLinesAfterEvery76Characters) {
  // "xxx" encodes as eHh4, "x" as eA== and "xx" as eHg=; 57 bytes fill one line.
  const std::string line = Repeat("eHh4", 19) + "\r\n";
  const EncodeCase cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"\xfb\xff\xbf", "+/+/"},
      {std::string(54, 'x'), Repeat("eHh4", 18)},
      // Padding that completes a line: the line is full and gets its break.
      {std::string(55, 'x'), Repeat("eHh4", 18) + "eA==\r\n"},
      {std::string(56, 'x'), Repeat("eHh4", 18) + "eHg=\r\n"},
      {std::string(57, 'x'), line},
      {std::string(58, 'x'), line + "eA=="},
      {std::string(112, 'x'), line + Repeat("eHh4", 18) + "eA==\r\n"},
      {std::string(113, 'x'), line + Repeat("eHh4", 18) + "eHg=\r\n"},
      {std::string(114, 'x'), line + line},
  };
  // Base64EncodedSize must predict the exact output length, line breaks included, so a buffer can
  // be sized before encoding.
  for (const auto& c : cases) {
    EXPECT_EQ(Base64Encode(c.input), c.expected) << c.input.size();
    EXPECT_EQ(Base64EncodedSize(c.input.size()), c.expected.size()) << c.input.size();
  }

  // Every full line ends with CR LF, the last one included; a shorter last line has none.
  for (size_t size : {168, 169, 170, 171, 570, 1000}) {
    const std::string text = Base64Encode(std::string(size, '\x5a'));
    EXPECT_EQ(text.size(), Base64EncodedSize(size));
    size_t at = 0;
    // Each CR LF found must end exactly 76 characters after the previous one.
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
      EXPECT_EQ(end - at, 76u) << size;
    }
    // What follows the last break is a partial line, possibly empty, and never a full one.
    EXPECT_LT(text.size() - at, 76u) << size;
    EXPECT_EQ(at, (size + 2) / 3 / 19 * 78) << size;
  }
}

// Encoding in two calls that write into one buffer must match URL-encoding the base64 of the
// whole. The split at 570 bytes, which is ten full lines of 57, lets the second call start a fresh
// line.
TEST(Base64Test, UrlEncodedInPiecesMatchesEncodingTheWhole) {
  std::string data;
  // Deterministic bytes of varied values, truncated to char.
  for (int i = 0; i < 1000; ++i) data += static_cast<char>(i * 37 + i / 7);
  for (size_t size : {0, 1, 2, 3, 55, 56, 57, 570, 626, 1000}) {
    const std::string_view whole = std::string_view(data).substr(0, size);
    // UrlEncodedBase64Room gives an upper bound, so the string is cut back to the returned lengths
    // at 259.
    std::string pieces(UrlEncodedBase64Room(size), '\0');
    // For sizes up to 570 the second call gets an empty piece and must add nothing; 626 leaves 56
    // bytes, which end in a padded group.
    const size_t first = std::min<size_t>(size, 570);
    size_t length = UrlEncodedBase64(whole.substr(0, first), pieces.data());
    length += UrlEncodedBase64(whole.substr(first), pieces.data() + length);
    pieces.resize(length);
    EXPECT_EQ(pieces, UrlEncode(Base64Encode(whole))) << size;
  }
}

// Brackets are added only when the server is a literal IPv6 address. An already bracketed address
// is not bracketed twice, and the zone's "%" is escaped as %25. Anything else is inserted exactly
// as entered, even when the resulting URL is odd.
TEST(ServerUrlTest, BracketsLiteralIPv6AddressesOnly) {
  const struct {
    std::string server;
    bool tls;
    std::string expected;
  } cases[] = {
      {"::1", false, "http://[::1]:8080"},
      {"2001:db8::17", true, "https://[2001:db8::17]:8080"},
      {"::ffff:127.0.0.1", false, "http://[::ffff:127.0.0.1]:8080"},
      {"fe80::1%eth0", false, "http://[fe80::1%25eth0]:8080"},
      {"[::1]", false, "http://[::1]:8080"},
      {"127.0.0.1", false, "http://127.0.0.1:8080"},
      {"station.example", true, "https://station.example:8080"},
      // Not an address: inserted exactly as entered.
      {"http://x", false, "http://http://x:8080"},
      {"127.0.0.1/path", false, "http://127.0.0.1/path:8080"},
      {"1:2", false, "http://1:2:8080"},
  };
  for (const auto& c : cases) {
    TSettings settings;
    settings.Server = c.server;
    settings.TLS = c.tls;
    settings.Port = 8080;
    // The non-ASCII user and the "&" in the password show that query values follow the UrlEncode
    // rules.
    settings.User = "Jos\xC3\xA9 M";
    settings.Pass = "p&s";
    EXPECT_EQ(ServerURL(settings, false), c.expected) << c.server;
    EXPECT_EQ(ServerURL(settings, true), c.expected + "/?user=Jos%C3%A9+M&pass=p%26s") << c.server;
  }
}

// The form's fields in order, values still encoded.
std::vector<std::pair<std::string, std::string>> Fields(TFormBody& form) {
  // Size() announces the whole body length before any byte is read.
  std::string body(form.Size(), '\0');
  // Read in odd-sized steps: the transport asks for whatever fits its buffer.
  size_t done = 0;
  while (size_t n = form.Read(body.data() + done, std::min<size_t>(7777, body.size() - done))) {
    done += n;
  }
  EXPECT_EQ(done, body.size());
  // Once the body is drained, a further Read returns 0.
  EXPECT_EQ(form.Read(body.data(), 1), 0u);
  std::vector<std::pair<std::string, std::string>> fields;
  size_t at = 0;
  for (;;) {
    // The last field has no "&". amp is then npos, so substr takes the rest of the body.
    const size_t amp = body.find('&', at);
    const std::string field = body.substr(at, amp - at);
    const size_t equals = field.find('=');
    fields.emplace_back(field.substr(0, equals), field.substr(equals + 1));
    if (amp == std::string::npos) break;
    at = amp + 1;
  }
  return fields;
}

// The path has a folder and a space, but only the file name is sent, encoded as "my+track.flac".
// The 57 bytes of 0xF8 to 0xFF fill exactly one base64 line, and their encoding contains "/",
// which must be escaped.
TEST(InsertFormTest, HoldsTheSixFieldsInOrder) {
  TempDir dir;
  const std::string path = dir.File("my track.flac");
  std::string data(57, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(0xF8 + i % 8);
  test::WriteFile(path, data);

  auto form = BuildInsertForm("Jos\xC3\xA9 M", "p&s=s+", path, 5);
  const auto fields = Fields(*form);
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[0], std::make_pair(std::string("user"), std::string("Jos%C3%A9+M")));
  EXPECT_EQ(fields[1], std::make_pair(std::string("pass"), std::string("p%26s%3Ds%2B")));
  EXPECT_EQ(fields[2], std::make_pair(std::string("action"), std::string("linkdesk")));
  EXPECT_EQ(fields[3], std::make_pair(std::string("fn"), std::string("my+track.flac")));
  EXPECT_EQ(fields[4], std::make_pair(std::string("pos"), std::string("5")));
  // One full line: 76 characters with + and / escaped, then the escaped CR LF.
  std::string expected;
  AppendUrlEncoded(expected, Base64Encode(data));
  EXPECT_EQ(fields[5].second, expected);
  EXPECT_TRUE(expected.ends_with("%0D%0A"));
  EXPECT_NE(expected.find("%2F"), std::string::npos);
  // Decoded, the field is the 76 base64 characters plus CR LF.
  EXPECT_EQ(test::UrlDecode(expected).size(), 78u);
}

// Compares the streamed form with a one-shot encoding. An empty file must still give the sixth
// field, "vt", with an empty value.
TEST(InsertFormTest, EncodesLargeAndEmptyFilesWhole) {
  TempDir dir;
  // Larger than one piece of the builder (16 MiB), and not a multiple of 57 bytes.
  std::string data(17 * 1024 * 1024 + 1001, '\0');
  // A linear congruential generator whose top byte gives each data byte, so the large file is
  // varied but the same on every run.
  uint32_t state = 1;
  for (char& c : data) {
    state = state * 1664525 + 1013904223;
    c = static_cast<char>(state >> 24);
  }
  test::WriteFile(dir.File("big.flac"), data);
  test::WriteFile(dir.File("empty.flac"), "");

  auto big = BuildInsertForm("u", "p", dir.File("big.flac"), 1);
  std::string expected;
  AppendUrlEncoded(expected, Base64Encode(data));
  EXPECT_EQ(Fields(*big)[5].second, expected);

  auto empty = BuildInsertForm("u", "p", dir.File("empty.flac"), 1);
  const auto fields = Fields(*empty);
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[5], std::make_pair(std::string("vt"), std::string()));
}

// Each path that can't be read must raise std::system_error with the platform's error code, and
// its message must contain the path.
TEST(InsertFormTest, UnreadableFileRaisesTheFileError) {
  TempDir dir;
  test::WriteFile(dir.File("plain"), "x");
  const test::UnreadableFile unreadable(dir);
  const struct {
    std::string path;
    std::error_code error;
  } cases[] = {
      {dir.File("missing.flac"), test::SystemFileError(test::FileFault::Missing)},
      {dir.File("plain/below.flac"), test::SystemFileError(test::FileFault::BelowAFile)},
      {dir.Path(), test::SystemFileError(test::FileFault::AFolder)},
      {unreadable.Path(), unreadable.ReadError()},  // opens, but can't be read
  };
  for (const auto& c : cases) {
    try {
      BuildInsertForm("u", "p", c.path, 1);
      // Reached only when no exception was thrown, which fails the case.
      ADD_FAILURE() << c.path;
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code(), c.error) << c.path;
      EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace linkdesk
