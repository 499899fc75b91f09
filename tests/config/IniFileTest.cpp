/*
 * Exercises TIniFile beyond plain string reads: integer and boolean parsing, writes that must
 * change only the line they touch, permissions kept with no leftover file, failed writes that
 * throw EIniFileError without changing anything, and texts refused because they would change the
 * file's structure. Each case writes its own temporary file and builds a TIniFile on it. It then
 * compares either the value read back or the exact bytes left on disk.
 */
#include "config/IniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <optional>

#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Each value is read as an integer with default -7 and as a bool with default true. A $ or 0x
// prefix means hex, and $FFFFFFFF wraps to -1. A value past INT_MAX, trailing letters, an empty
// value or a bare $ all give -7. In this table only 0 reads as false; every other text, even one
// that doesn't parse, reads as true.
TEST(IniFileTest, ReadsIntegersAndBooleans) {
  struct Case {
    const char* value;
    int32_t integer;  // with default -7
    bool boolean;     // with default true
  };
  const Case cases[] = {
      {"12", 12, true},
      {"0", 0, false},
      {"-5", -5, true},
      {"+3", 3, true},
      {"$1F", 31, true},
      {"0x10", 16, true},
      {"$FFFFFFFF", -1, true},
      {"2147483647", INT_MAX, true},
      {"-2147483648", INT_MIN, true},
      {"2147483648", -7, true},
      {"12abc", -7, true},
      {"abc", -7, true},
      {"True", -7, true},
      {"", -7, true},
      {"$", -7, true},
  };
  for (const Case& c : cases) {
    // A new directory per value, so no file from an earlier case is ever read.
    TempDir dir;
    WriteFile(dir.File("n.ini"), std::string("[N]\nv=") + c.value + "\n");
    const TIniFile ini(dir.File("n.ini"));
    EXPECT_EQ(ini.ReadInteger("N", "v", -7), c.integer) << c.value;
    EXPECT_EQ(ini.ReadBool("N", "v", true), c.boolean) << c.value;
  }
  TempDir dir;
  // A missing file gives each default back unchanged, including false from ReadBool, and reports
  // the section as absent.
  const TIniFile missing(dir.File("missing.ini"));
  EXPECT_EQ(missing.ReadInteger("N", "v", 42), 42);
  EXPECT_FALSE(missing.ReadBool("N", "v", false));
  EXPECT_FALSE(missing.SectionExists("N"));
}

// One write scenario: the optional starting bytes, a change applied through TIniFile, and the
// exact bytes the file must hold afterwards.
struct WriteCase {
  const char* label;
  std::optional<std::string> before;  // none: no file yet
  std::function<void(TIniFile&)> change;
  std::string after;
};

class IniFileWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(IniFileWriteTest, ChangesOnlyWhatItWrites) {
  const WriteCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.File("test.ini");
  if (c.before) WriteFile(path, *c.before);
  TIniFile ini(path);
  c.change(ini);
  EXPECT_EQ(ReadFile(path), c.after) << c.label;
  // The object reads what it wrote, and so does a new one.
  EXPECT_EQ(TIniFile(path).ReadString("S", "a", "?"), ini.ReadString("S", "a", "?")) << c.label;
}

// A replaced line keeps the file's spelling of the key but loses its blanks. A new key goes after
// the last key of its section, before the blank line. A new section goes at the end in the file's
// own line ending, or CR LF for a new file. Writes touch only the first same-named section, but
// EraseSection removes each one regardless of case. Outer blanks of a section name are trimmed.
// CR-only line ends, Windows-1252 bytes, UTF-16 and a UTF-8 byte-order mark all survive outside
// the written line, and a value written into UTF-16 is stored as UTF-16.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileWriteTest,
    testing::Values(
        WriteCase{"new file", std::nullopt, [](TIniFile& f) { f.WriteString("S", "a", "1"); },
                  "[S]\r\na=1\r\n"},
        WriteCase{"replace keeps the rest",
                  "; top\r\n[T]\r\nx=1\r\n\r\n[S]\r\n A = old \r\nb=2\r\n",
                  [](TIniFile& f) { f.WriteString("s", "a", "new"); },
                  "; top\r\n[T]\r\nx=1\r\n\r\n[S]\r\nA=new\r\nb=2\r\n"},
        WriteCase{"new key goes to the end of its section", "[S]\r\nb=1\r\n\r\n[T]\r\nc=2\r\n",
                  [](TIniFile& f) { f.WriteString("S", "a", "3"); },
                  "[S]\r\nb=1\r\na=3\r\n\r\n[T]\r\nc=2\r\n"},
        WriteCase{"new section goes to the end", "[T]\nc=2\n",
                  [](TIniFile& f) { f.WriteInteger("S", "a", -12); }, "[T]\nc=2\n[S]\na=-12\n"},
        WriteCase{"only the first of two same-named sections", "[S]\na=1\n[S]\na=2\n",
                  [](TIniFile& f) { f.WriteBool("S", "a", false); }, "[S]\na=0\n[S]\na=2\n"},
        WriteCase{"empty section name", "[S]\na=1\n",
                  [](TIniFile& f) {
                    // Both keys go into one new [] section, the second after the first, so the
                    // empty name is a section of its own rather than the lines before the first
                    // header.
                    f.WriteInteger("", "Left", 10);
                    f.WriteInteger("", "Top", 20);
                  },
                  "[S]\na=1\n[]\nLeft=10\nTop=20\n"},
        WriteCase{"erase every same-named section", "[S]\na=1\n[T]\nb=2\n[s]\nc=3\n",
                  [](TIniFile& f) { f.EraseSection("S"); }, "[T]\nb=2\n"},
        WriteCase{"delete a key", "[S]\na=1\nb=2\n", [](TIniFile& f) { f.DeleteKey("S", "A"); },
                  "[S]\nb=2\n"},
        WriteCase{"asked section with outer blanks", "[S]\r\na=1\r\n",
                  [](TIniFile& f) { f.WriteString(" S ", "a", "2"); }, "[S]\r\na=2\r\n"},
        WriteCase{"new section with outer blanks", std::nullopt,
                  [](TIniFile& f) { f.WriteString(" S ", "a", "1"); }, "[S]\r\na=1\r\n"},
        WriteCase{"CR alone kept", "[S]\ra=1\r", [](TIniFile& f) { f.WriteString("S", "b", "2"); },
                  "[S]\ra=1\rb=2\r"},
        WriteCase{"key without a value gets one", "[S]\na\n",
                  [](TIniFile& f) { f.WriteString("S", "a", "1"); }, "[S]\na=1\n"},
        WriteCase{"Windows-1252 lines kept", "[S]\nx=caf\xE9\na=1\n",
                  [](TIniFile& f) { f.WriteString("S", "a", "2"); }, "[S]\nx=caf\xE9\na=2\n"},
        WriteCase{"UTF-16 kept", std::string("\xFF\xFE[\0S\0]\0\n\0", 10),
                  [](TIniFile& f) { f.WriteString("S", "a", "\xC3\xA9"); },
                  std::string("\xFF\xFE[\0S\0]\0\n\0a\0=\0\xE9\0\n\0", 18)},
        WriteCase{"byte-order mark kept", "\xEF\xBB\xBF[S]\r\na=1\r\n",
                  [](TIniFile& f) { f.WriteBool("S", "a", true); }, "\xEF\xBB\xBF[S]\r\na=1\r\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::to_string(info.index); });

// The mode is set to 0640 before the rewrite and must still be 0640 afterwards. The directory must
// then hold only this one file, so the write neither resets permissions nor leaves another file
// behind.
TEST(IniFileTest, KeepsThePermissionsAndLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string path = dir.File("keep.ini");
  WriteFile(path, "[S]\na=1\n");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  TIniFile(path).WriteString("S", "a", "2");

  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    ++files;
  }
  EXPECT_EQ(files, 1u);
}

// A path below a regular file can't be created, so the write throws, and the object must not
// report the section it failed to write.
TEST(IniFileTest, AFailedWriteRaisesAndChangesNothing) {
  TempDir dir;
  WriteFile(dir.File("file"), "not a folder");
  TIniFile belowFile(dir.File("file/test.ini"));
  EXPECT_THROW(belowFile.WriteString("S", "a", "1"), EIniFileError);
  EXPECT_FALSE(belowFile.SectionExists("S"));

  // A file that exists but cannot be read gives defaults and is never overwritten.
  std::filesystem::create_directory(dir.File("folder.ini"));
  TIniFile unreadable(dir.File("folder.ini"));
  EXPECT_EQ(unreadable.ReadString("S", "a", "d"), "d");
  EXPECT_THROW(unreadable.WriteString("S", "a", "1"), EIniFileError);
}

// Each refused text would change what a later read sees: a line break in the value adds a key, an
// = in the key splits it, a ] ends the header early, and a blank-only key is empty after trimming.
// The final byte comparison shows that a refused write leaves the file as it was.
TEST(IniFileTest, RefusesTextsThatWouldBreakTheFile) {
  TempDir dir;
  const std::string path = dir.File("test.ini");
  WriteFile(path, "[S]\na=1\n");
  TIniFile ini(path);
  EXPECT_THROW(ini.WriteString("S", "a", "1\r\nb=2"), EIniFileError);
  EXPECT_THROW(ini.WriteString("S", "a=b", "1"), EIniFileError);
  EXPECT_THROW(ini.WriteString("S]", "a", "1"), EIniFileError);
  EXPECT_THROW(ini.WriteString("S", " ", "1"), EIniFileError);
  // Lines that would read back as a comment and as a section header.
  EXPECT_THROW(ini.WriteString("S", " ;a", "1"), EIniFileError);
  EXPECT_THROW(ini.WriteString("S", "[a", "1"), EIniFileError);
  EXPECT_EQ(ReadFile(path), "[S]\na=1\n");
}

}  // namespace
}  // namespace linkdesk
