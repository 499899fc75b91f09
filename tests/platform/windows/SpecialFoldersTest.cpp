#include "util/SpecialFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace linkdesk {
namespace {

TEST(WindowsSpecialFoldersTest, AreTheShellsFoldersWithATrailingBackslash) {
  // The environment that Windows gives every process names the same folders.
  struct Case {
    int id;
    const char* variable;
  };
  for (const Case c : {Case{CSIDL_APPDATA, "APPDATA"}, Case{CSIDL_COMMON_APPDATA, "ProgramData"},
                       Case{CSIDL_PROGRAM_FILES, "ProgramFiles"}}) {
    const char* expected = std::getenv(c.variable);
    ASSERT_NE(expected, nullptr) << c.variable;
    EXPECT_EQ(GetSpecialFolder(c.id), std::string(expected) + "\\") << c.variable;
  }
  EXPECT_EQ(GetSpecialFolder(0x0005), "");  // "My Documents": not a folder we ask for
}

TEST(WindowsSpecialFoldersTest, ExecutablePathIsThisProgramWithBackslashes) {
  const std::string path = ExecutablePath();
  EXPECT_EQ(PathDelimiter(), '\\');
  ASSERT_GT(path.size(), 3u);
  EXPECT_EQ(path.substr(1, 2), ":\\") << path;
  EXPECT_TRUE(path.ends_with("\\linkdesk_core_tests.exe")) << path;
}

}  // namespace
}  // namespace linkdesk
