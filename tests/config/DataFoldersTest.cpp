/*
 * Tests how the program and data folders are chosen from the executable's path and a uid.ini
 * beside it, and how stored paths resolve against the data folder. ChooseConfigFolders receives
 * the special-folder lookup as a function. The test points that lookup into a temporary directory,
 * so each case can check both the returned folders and which folders appeared on disk.
 * ResolveDataPathIn is checked as a pure string function over a table.
 */
#include "config/DataFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"
#include "util/SpecialFolders.h"
#include "util/Utf8Path.h"

namespace linkdesk {
namespace {

using test::NativePath;
using test::TempDir;
using test::WriteFile;

// One scenario: the executable's file name, the optional uid.ini text, and the data folder the
// choice must give.
struct ChoiceCase {
  const char* label;
  const char* executable;  // file name in the program folder
  const char* uidIni;      // nullptr: no uid.ini
  // "program", "" (no data folder), or a folder below "appdata/" or "common/".
  const char* expected;
};

class DataFolderChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(DataFolderChoiceTest, FollowsUidIni) {
  const ChoiceCase& c = GetParam();
  TempDir dir;
  const std::string program = dir.File(NativePath("program/"));
  std::filesystem::create_directories(program);
  if (c.uidIni != nullptr) WriteFile(program + "uid.ini", c.uidIni);
  // Maps only CSIDL_APPDATA and CSIDL_COMMON_APPDATA into the temporary directory and every other
  // id to an empty string, so no real user folder is touched.
  auto specialFolder = [&dir](int id) {
    if (id == CSIDL_APPDATA) return dir.File(NativePath("appdata/"));
    if (id == CSIDL_COMMON_APPDATA) return dir.File(NativePath("common/"));
    return std::string();
  };

  const TConfigFolders folders = ChooseConfigFolders(program + c.executable, specialFolder);

  // Whatever uid.ini says, the program folder is the executable's folder with its trailing
  // separator.
  EXPECT_EQ(folders.ProgramFolder, program) << c.label;
  const std::string expected = c.expected;
  if (expected == "program") {
    EXPECT_EQ(folders.DataFolder, program) << c.label;
  } else if (expected.empty()) {
    EXPECT_EQ(folders.DataFolder, "") << c.label;
  } else {
    // A named data folder must also exist afterwards, so the choice creates it along with every
    // missing level above it.
    EXPECT_EQ(folders.DataFolder, dir.File(NativePath(expected))) << c.label;
    EXPECT_TRUE(std::filesystem::is_directory(Utf8Path(folders.DataFolder))) << c.label;
  }
  // Nothing is created outside the chosen folder.
  EXPECT_EQ(std::filesystem::exists(dir.File("appdata")), expected.starts_with("appdata/"))
      << c.label;
  EXPECT_EQ(std::filesystem::exists(dir.File("common")), expected.starts_with("common/"))
      << c.label;
}

// Only an exact upper-case A in Allusers picks the common folder; a lower-case a or no Allusers
// picks the per-user one. Section and key names ignore case, and the UID is trimmed. Slashes and
// backslashes in the UID become underscores, so a/../..\b stays one folder level. OUTFLOW.EXE and
// outflow get no data folder, while outflow2 is treated as an ordinary name. Tests are named by
// index because the labels hold characters a test name may not contain.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderChoiceTest,
    testing::Values(
        ChoiceCase{"no uid.ini", "linkdesk", nullptr, "program"},
        ChoiceCase{"all users", "linkdesk", "[Settings]\r\nUID=abc\r\nAllusers=A\r\n",
                   "common/Quillmark/Linkdesk_abc/"},
        ChoiceCase{"lower-case a is per user", "linkdesk",
                   "[Settings]\r\nUID=abc\r\nAllusers=a\r\n", "appdata/Quillmark/Linkdesk_abc/"},
        ChoiceCase{"no Allusers is per user", "linkdesk", "[settings]\r\nuid = 7 \r\n",
                   "appdata/Quillmark/Linkdesk_7/"},
        ChoiceCase{"Allusers without UID", "linkdesk", "[Settings]\r\nAllusers=A\r\n", "program"},
        ChoiceCase{"empty UID", "linkdesk", "[Settings]\r\nUID=\r\nAllusers=A\r\n", "program"},
        ChoiceCase{"UID in another section", "linkdesk", "[Setup]\r\nUID=7\r\n", "program"},
        ChoiceCase{"separators in the UID stay in one folder", "linkdesk",
                   "[Settings]\r\nUID=a/../..\\b\r\n", "appdata/Quillmark/Linkdesk_a_.._.._b/"},
        ChoiceCase{"OUTFLOW.EXE", "OUTFLOW.EXE", "[Settings]\r\nUID=7\r\n", ""},
        ChoiceCase{"outflow without extension", "outflow", "[Settings]\r\nUID=7\r\n", ""},
        ChoiceCase{"outflow2 is not outflow", "outflow2", nullptr, "program"}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::to_string(info.index); });

TEST(ResolveDataPathTest, ResolvesOneLeadingBackslashAgainstTheDataFolder) {
  struct Case {
    std::string dataFolder;
    const char* path;
    std::string expected;
  };
  const Case cases[] = {
      {NativePath("/d/"), "\\VoiceTracks\\", NativePath("/d/VoiceTracks")},
      {NativePath("/d/"), "\\a\\b c\\file.flac", NativePath("/d/a/b c/file.flac")},
      {NativePath("/d/"), "\\\\server\\share\\", "\\\\server\\share"},
      {NativePath("/d/"), "E:\\Rec\\", "E:\\Rec"},
      {NativePath("/d/"), "/srv/rec/", "/srv/rec"},
      {NativePath("/d/"), "relative/", "relative"},
      {NativePath("/d/"), "\\", ""},
      {NativePath("/d/"), "", ""},
      {"", "\\VoiceTracks\\", NativePath("/VoiceTracks")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveDataPathIn(c.dataFolder, c.path), c.expected)
        << c.dataFolder << " + " << c.path;
  }
}

}  // namespace
}  // namespace linkdesk
