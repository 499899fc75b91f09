#include "util/Process.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "util/SpecialFolders.h"
#include "util/platform/windows/RunElevated.h"
#include "util/Utf8Path.h"

namespace linkdesk {
namespace {

// The argument reporter, copied into a folder whose name has blanks and a non-ASCII letter.
class WindowsProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path built =
        Utf8Path(ExecutablePath()).parent_path() / "argument_reporter.exe";
    std::filesystem::create_directory(Utf8Path(dir_.File("My Pr\xc3\xb6grams")));
    reporter_ = dir_.File("My Pr\xc3\xb6grams\\report args.exe");
    std::filesystem::copy_file(built, Utf8Path(reporter_));
  }

  // Runs the command line (or argument list), waits for the started program's end and returns
  // its report.
  template <class Command>
  std::string RunToEnd(const Command& command) {
    ProcessHandle process = nullptr;
    std::string error = "earlier error";
    RunProcess(command, &process, error);
    EXPECT_EQ(error, "");
    return ReportOf(process);
  }

  std::string ReportOf(ProcessHandle process) {
    if (process == nullptr) return "(not started)";
    // A hang guard: the program ends at once.
    EXPECT_EQ(WaitForSingleObject(process, 60000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(process, &exitCode);
    CloseHandle(process);
    EXPECT_EQ(exitCode, 0u);
    return test::ReadFile(report_);
  }

  test::TempDir dir_;
  std::string reporter_;
  std::string report_ = dir_.File("report.txt");
};

TEST_F(WindowsProcessTest, SystemParsesTheQuotedCommandLine) {
  EXPECT_EQ(RunToEnd("  \"" + reporter_ + "\" \"" + report_ +
                     R"(" -linkdesk "two  words" a\"b C:\Music\ "" end  )"),
            "[-linkdesk]\n[two  words]\n[a\"b]\n[C:\\Music\\]\n[]\n[end]\n");
}

TEST_F(WindowsProcessTest, ArgumentListReachesTheProgramUnchanged) {
  const std::vector<std::string> arguments = {
      "two  words", R"(a"b)", R"(C:\Music\)", "", R"(\\server\share\)", "\xc3\xa4 \xc3\xb6"};
  std::vector<std::string> command = {reporter_, report_};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::string expected;
  for (const std::string& argument : arguments) expected += "[" + argument + "]\n";
  EXPECT_EQ(RunToEnd(command), expected);
}

TEST_F(WindowsProcessTest, ProgramPathWithAQuoteIsRefused) {
  std::string error;
  ProcessHandle process = nullptr;
  RunProcess(std::vector<std::string>{"C:\\a\"b.exe", "x"}, &process, error);
  EXPECT_EQ(process, nullptr);
  EXPECT_TRUE(error.ends_with(" (123)")) << error;
}

// The shell's "runas" verb starts the program with its parameters; under Wine there is no
// consent prompt, the program simply starts.
TEST_F(WindowsProcessTest, RunElevatedStartsTheProgramWithItsParameters) {
  ProcessHandle process = nullptr;
  std::string error = "earlier error";
  ASSERT_TRUE(RunElevated(0, reporter_, "\"" + report_ + "\" /e,\"C:\\My Folder\"", error,
                          &process))
      << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(ReportOf(process), "[/e,C:\\My Folder]\n");
}

TEST_F(WindowsProcessTest, RunElevatedReportsAMissingProgram) {
  std::string error;
  EXPECT_FALSE(RunElevated(0, dir_.File("missing.exe"), "", error));
  EXPECT_TRUE(error.ends_with(" (2)")) << error;
}

TEST_F(WindowsProcessTest, BlankCommandLineDoesNothingAndKeepsTheErrorText) {
  for (const char* blank : {"", "   ", " \t\r\n "}) {
    std::string error = "earlier error";
    ProcessHandle process = nullptr;
    RunProcess(blank, &process, error);
    EXPECT_EQ(error, "earlier error");
    EXPECT_EQ(process, nullptr);
  }
}

TEST_F(WindowsProcessTest, MissingProgramGivesTheSystemsMessageWithItsCode) {
  for (const std::string& program :
       {dir_.File("missing.exe"), dir_.File("no folder\\takebooth.exe")}) {
    std::string error;
    ProcessHandle process = nullptr;
    RunProcess("\"" + program + "\" -linkdesk", &process, error);
    EXPECT_EQ(process, nullptr) << program;
    // "The system cannot find the file specified. (2)"; a missing folder may give code 3.
    EXPECT_TRUE(error.ends_with(" (2)") || error.ends_with(" (3)")) << error;
    EXPECT_GT(error.size(), 5u) << error;
  }
}

}  // namespace
}  // namespace linkdesk
