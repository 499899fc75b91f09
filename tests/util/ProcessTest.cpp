#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "support/TempDir.h"
#include "support/EnvironmentOverride.h"
#include "util/Process.h"

namespace linkdesk {
namespace {

// A program in a folder with blanks that reports what it received: its arguments, its folder,
// whether a descriptor of its parent leaked into it, and its process id.
constexpr const char* kReporter = R"sh(#!/bin/sh
{
  for a in "$@"; do printf '[%s]\n' "$a"; done
  printf 'cwd=%s\n' "$(pwd)"
  if [ -e "/proc/$$/fd/$LEAK_FD" ]; then echo leaked; else echo closed; fi
  echo "pid=$$"
} > "$REPORT.tmp" && mv "$REPORT.tmp" "$REPORT"
)sh";

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(dir_.File("My Programs"));
    reporter_ = dir_.File("My Programs/report args.sh");
    test::WriteFile(reporter_, kReporter);
    chmod(reporter_.c_str(), 0755);
  }

  // Waits a bounded number of rounds for the reporter's output.
  std::string WaitForReport() const {
    for (int attempt = 0; attempt < 2000; ++attempt) {
      if (std::filesystem::exists(report_)) return test::ReadFile(report_);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return "(no report)";
  }

  test::TempDir dir_;
  std::string reporter_;
  std::string report_ = dir_.File("report.txt");
  test::EnvironmentOverride reportVariable_{"REPORT", report_};
};

TEST_F(ProcessTest, BlankCommandLineDoesNothingAndKeepsTheErrorText) {
  for (const char* blank : {"", "   ", " \t\r\n "}) {
    std::string error = "earlier error";
    pid_t child = -1;
    RunProcess(blank, &child, error);
    EXPECT_EQ(error, "earlier error");
    EXPECT_EQ(child, -1);
  }
}

TEST_F(ProcessTest, QuotedProgramWithBlanksGetsItsArgumentsExactly) {
  // Only the standard descriptors may reach the child, whatever the parent has open.
  const int openFile = open(reporter_.c_str(), O_RDONLY);
  ASSERT_GE(openFile, 0);
  const int leakCandidate = fcntl(openFile, F_DUPFD, 50);
  close(openFile);
  test::EnvironmentOverride leakVariable("LEAK_FD", std::to_string(leakCandidate));

  std::string error = "earlier error";
  pid_t child = 0;
  RunProcess("  \"" + reporter_ + R"(" -linkdesk "two  words" a\"b C:\Music\ "" end  )", &child,
             error);
  close(leakCandidate);
  EXPECT_EQ(error, "");
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);  // the caller who asked for the id reaps it
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  const std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(test::ReadFile(report_),
            "[-linkdesk]\n[two  words]\n[a\"b]\n[C:\\Music\\]\n[]\n[end]\n"
            "cwd=" +
                cwd + "\nclosed\npid=" + std::to_string(child) + "\n");
}

TEST_F(ProcessTest, ChildIsReapedWhenTheCallerDoesNotTakeIt) {
  test::EnvironmentOverride leakVariable("LEAK_FD", "50");
  std::string error;
  RunProcess("\"" + reporter_ + "\"", nullptr, error);
  ASSERT_EQ(error, "");
  const std::string report = WaitForReport();
  const size_t pidAt = report.find("pid=");
  ASSERT_NE(pidAt, std::string::npos) << report;
  const std::string procEntry = "/proc/" + std::to_string(std::stol(report.substr(pidAt + 4)));

  // A zombie keeps its /proc entry until it is reaped.
  bool gone = false;
  for (int attempt = 0; attempt < 2000 && !gone; ++attempt) {
    gone = !std::filesystem::exists(procEntry);
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(gone) << procEntry << " is still there";
}

TEST_F(ProcessTest, FailureGivesTheSystemMessageWithItsCode) {
  test::WriteFile(dir_.File("not executable"), "#!/bin/sh\n");
  struct FailureCase {
    std::string commandLine;
    std::string error;
  };
  const FailureCase cases[] = {
      {"\"" + dir_.File("missing program") + "\" -linkdesk", "No such file or directory (2)"},
      {"linkdesk-no-such-program-in-path", "No such file or directory (2)"},
      {"\"" + dir_.File("not executable") + "\"", "Permission denied (13)"},
      {"\"" + dir_.Path() + "\"", "Permission denied (13)"},
  };
  for (const FailureCase& c : cases) {
    std::string error = "earlier error";
    pid_t child = -1;
    RunProcess(c.commandLine, &child, error);
    EXPECT_EQ(error, c.error) << c.commandLine;
    EXPECT_EQ(child, -1) << c.commandLine;
  }
}

}  // namespace
}  // namespace linkdesk
