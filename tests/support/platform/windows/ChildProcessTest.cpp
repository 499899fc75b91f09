// Windows programs started by the tests: arguments arrive as given, the added environment and the
// output go through, and the exit code comes back.

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"
#include "util/SpecialFolders.h"
#include "util/Utf8Path.h"

namespace linkdesk::test {
namespace {

std::string BesideTheTests(const std::string& program) {
  return PathUtf8(Utf8Path(ExecutablePath()).parent_path() / program);
}

TEST(WindowsChildProcessTest, ArgumentsArriveAsGivenAndTheExitCodeComesBack) {
  TempDir dir;
  const std::string reporter = BesideTheTests("argument_reporter.exe");
  ChildProcess child({reporter, dir.File("report.txt"), "two  words", R"(a"b)", R"(C:\Music\)", "",
                      R"(\\server\share\)", "Caf\xC3\xA9"});
  EXPECT_EQ(ExitCode(child.Wait()), 0);
  EXPECT_EQ(ReadFile(dir.File("report.txt")),
            "[two  words]\n[a\"b]\n[C:\\Music\\]\n[]\n[\\\\server\\share\\]\n[Caf\xC3\xA9]\n");
  // The reporter's own code for a report it can't create.
  ChildProcess failing({reporter, dir.File("no folder\\report.txt")});
  EXPECT_EQ(ExitCode(failing.Wait()), 3);
}

TEST(WindowsChildProcessTest, TheAddedEnvironmentReachesTheChildAndItsOutputComesBack) {
  // The test program itself lists its tests, filtered by the variable it is given.
  ChildProcess child({ExecutablePath(), "--gtest_list_tests"},
                     {"GTEST_FILTER=WindowsChildProcessTest.TheAdded*"});
  ASSERT_TRUE(child.WaitFor(std::chrono::seconds(60)).has_value());
  const std::string output = child.Output();
  EXPECT_NE(output.find("WindowsChildProcessTest.\r\n  TheAddedEnvironment"), std::string::npos)
      << output;
  EXPECT_EQ(output.find("ArgumentsArriveAsGiven"), std::string::npos) << output;
}

}  // namespace
}  // namespace linkdesk::test
