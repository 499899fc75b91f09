/*
 * Tests how programs are started on Linux, through RunProcess and StartProcess. RunProcess splits
 * a command line (quoted program, quoted arguments, escaped quotes) and reports failures as text.
 * StartProcess takes a TProcessStart with the argument list, optional /dev/null standard streams
 * and the Kept descriptors the child receives under chosen numbers, and returns an errno value.
 * The child programs are shell scripts that write what they observed into the file named by
 * REPORT. They write a .tmp file first and rename it, so a reader polling for the report never
 * sees half of it. A descriptor numbered by LEAK_FD is left open without close-on-exec to prove
 * that nothing unrequested reaches the child.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"
#include "support/EnvironmentOverride.h"
#include "util/Process.h"
#include "util/platform/linux/ProcessStart.h"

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

// A program that writes "reached N" into each descriptor N named by its arguments and reports
// what its standard input and output are and whether a descriptor of its parent leaked into it.
// bash, because dash takes no descriptor numbers above 9.
constexpr const char* kDescriptorWriter = R"sh(#!/bin/bash
in=$(readlink /proc/$$/fd/0)
out=$(readlink /proc/$$/fd/1)
{
  for n in "$@"; do
    if { printf 'reached %s\n' "$n" >&"$n"; } 2>/dev/null; then
      echo "wrote $n"
    else
      echo "missing $n"
    fi
  done
  if [ -e "/proc/$$/fd/$LEAK_FD" ]; then echo leaked; else echo closed; fi
  echo "in=$in"
  echo "out=$out"
} > "$REPORT.tmp" && mv "$REPORT.tmp" "$REPORT"
)sh";

// The link text of one of this process's descriptors, e.g. "/dev/pts/0" or "pipe:[1234]".
std::string DescriptorTarget(int descriptor) {
  // The error_code overload does not throw; for a number that is not open the path comes back
  // empty, so the result is "".
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error)
      .string();
}

// Everything until the writing ends are closed.
std::string ReadAll(int descriptor) {
  std::string text;
  char buffer[256];
  for (;;) {
    const ssize_t n = read(descriptor, buffer, sizeof buffer);
    // A read interrupted by a signal is retried instead of being taken as the end.
    if (n < 0 && errno == EINTR) continue;
    // Zero means every writing end is closed; any other error also ends the loop with what was
    // read so far.
    if (n <= 0) return text;
    text.append(buffer, static_cast<size_t>(n));
  }
}

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder and file names contain blanks so that the command line has to quote the program
    // path.
    std::filesystem::create_directory(dir_.File("My Programs"));
    reporter_ = dir_.File("My Programs/report args.sh");
    test::WriteFile(reporter_, kReporter);
    chmod(reporter_.c_str(), 0755);
  }

  // Waits a bounded number of rounds for the reporter's output.
  std::string WaitForReport() const {
    // 2000 rounds of 5 ms bound the wait at about ten seconds; "(no report)" makes a failing
    // comparison show why.
    for (int attempt = 0; attempt < 2000; ++attempt) {
      if (std::filesystem::exists(report_)) return test::ReadFile(report_);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return "(no report)";
  }

  // Members are built in declaration order: dir_ must exist before report_ asks it for a path, and
  // report_ before REPORT is set to it.
  test::TempDir dir_;
  std::string reporter_;
  std::string report_ = dir_.File("report.txt");
  test::EnvironmentOverride reportVariable_{"REPORT", report_};
};

// A line of nothing but blanks starts nothing, leaves the earlier error text in place and never
// writes the child id.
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
  // F_DUPFD takes the lowest free number from 50 up and leaves the copy without close-on-exec, so
  // only RunProcess's own handling can keep it out of the child.
  const int leakCandidate = fcntl(openFile, F_DUPFD, 50);
  close(openFile);
  test::EnvironmentOverride leakVariable("LEAK_FD", std::to_string(leakCandidate));

  std::string error = "earlier error";
  pid_t child = 0;
  RunProcess("  \"" + reporter_ + R"(" -linkdesk "two  words" a\"b C:\Music\ "" end  )", &child,
             error);
  // The copy stays open until RunProcess has returned, so it is open while the child is being
  // started.
  close(leakCandidate);
  EXPECT_EQ(error, "");
  ASSERT_GT(child, 0);
  int status = 0;
  // When the caller asks for the id, RunProcess leaves the child unreaped, so this waitpid gets
  // its exit status.
  ASSERT_EQ(waitpid(child, &status, 0), child);  // the caller who asked for the id reaps it
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // The child runs in the test's current folder, not in the folder of the program.
  const std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(test::ReadFile(report_),
            "[-linkdesk]\n[two  words]\n[a\"b]\n[C:\\Music\\]\n[]\n[end]\n"
            "cwd=" +
                cwd + "\nclosed\npid=" + std::to_string(child) + "\n");
}

TEST_F(ProcessTest, ChildIsReapedWhenTheCallerDoesNotTakeIt) {
  // The number only gives the script something to test; this case looks at nothing but the pid
  // line.
  test::EnvironmentOverride leakVariable("LEAK_FD", "50");
  std::string error;
  RunProcess("\"" + reporter_ + "\"", nullptr, error);
  ASSERT_EQ(error, "");
  const std::string report = WaitForReport();
  const size_t pidAt = report.find("pid=");
  ASSERT_NE(pidAt, std::string::npos) << report;
  // stol stops at the newline after the digits, so only the id is taken.
  const std::string procEntry = "/proc/" + std::to_string(std::stol(report.substr(pidAt + 4)));

  // A zombie keeps its /proc entry until it is reaped.
  bool gone = false;
  for (int attempt = 0; attempt < 2000 && !gone; ++attempt) {
    gone = !std::filesystem::exists(procEntry);
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(gone) << procEntry << " is still there";
}

// The error text is the system message followed by the errno value in brackets. A missing quoted
// path and an unquoted name not found in PATH both give ENOENT. A file without the execute bit and
// a folder both give EACCES.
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

TEST_F(ProcessTest, KeptDescriptorsReachTheChildUnderTheirNumbers) {
  const std::string writer = dir_.File("My Programs/write descriptors.sh");
  test::WriteFile(writer, kDescriptorWriter);
  chmod(writer.c_str(), 0755);
  // Not close-on-exec: it must not reach the child, neither when it lies above every kept number
  // nor in a gap below one (100, 201, ...).
  const int openFile = open(writer.c_str(), O_RDONLY);
  ASSERT_GE(openFile, 0);
  // open() was called without O_CLOEXEC and F_DUPFD gives no close-on-exec, so this number is
  // inheritable unless StartProcess closes it.
  const int leakCandidate = fcntl(openFile, F_DUPFD, 50);
  close(openFile);
  // Below 100, the candidate sits above every kept number in the cases that keep 3 and in a gap
  // below the kept number in the cases that keep 100 and 201 to 203.
  ASSERT_LT(leakCandidate, 100);
  test::EnvironmentOverride leakVariable("LEAK_FD", std::to_string(leakCandidate));

  struct Kept {
    int callerNumber;  // where the caller holds the pipe's writing end; 0: where pipe2 put it
    int childNumber;
  };
  struct KeptCase {
    std::string what;
    std::vector<Kept> kept;
    bool nullStreams;  // standard input and output on /dev/null
  };
  const KeptCase cases[] = {
      {"the probe's channel: 3, with the standard streams on /dev/null", {{0, 3}}, true},
      {"3, with the caller's standard streams", {{0, 3}}, false},
      {"a number with closed numbers below it", {{0, 100}}, false},
      {"the number the caller holds it under", {{201, 201}}, false},
      {"two descriptors that trade numbers", {{202, 203}, {203, 202}}, false},
      {"several at once", {{0, 3}, {0, 4}, {0, 9}, {0, 10}}, true},
  };
  // Taken once before the loop: without the /dev/null options the child must inherit exactly these
  // standard streams.
  const std::string callerInput = DescriptorTarget(0);
  const std::string callerOutput = DescriptorTarget(1);
  for (const KeptCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(report_);
    TProcessStart start;
    start.Arguments = {writer};
    start.InputFromNull = c.nullStreams;
    start.OutputToNull = c.nullStreams;
    std::vector<int> readEnds;
    std::vector<int> writeEnds;
    std::string expectedReport;
    for (const Kept& kept : c.kept) {
      int ends[2];
      // Both ends are close-on-exec, so a write end can reach the child only through its Kept
      // entry, and the read ends never do.
      ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
      if (kept.callerNumber != 0) {
        // F_DUPFD_CLOEXEC returns the lowest free number at or above the one asked for, so getting
        // exactly that number proves it was free. In the trading case, 202 must become 203 and 203
        // must become 202, so copying one straight over the other would lose a descriptor.
        ASSERT_EQ(fcntl(ends[1], F_DUPFD_CLOEXEC, kept.callerNumber), kept.callerNumber)
            << "descriptor " << kept.callerNumber << " is taken";
        close(ends[1]);
        ends[1] = kept.callerNumber;
      }
      readEnds.push_back(ends[0]);
      writeEnds.push_back(ends[1]);
      // The script is told by its arguments which numbers to write into, so each expected line is
      // "wrote N".
      start.Arguments.push_back(std::to_string(kept.childNumber));
      start.Kept.push_back({ends[1], kept.childNumber});
      expectedReport += "wrote " + std::to_string(kept.childNumber) + "\n";
    }

    pid_t child = -1;
    EXPECT_EQ(StartProcess(start, child), 0);
    // The caller keeps its descriptors.
    for (int writeEnd : writeEnds) EXPECT_GE(fcntl(writeEnd, F_GETFD), 0);
    // The parent's write ends must be closed before ReadAll, which returns only once every writing
    // end is gone; the child's copies close when it exits.
    for (int writeEnd : writeEnds) close(writeEnd);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    for (size_t i = 0; i < c.kept.size(); ++i) {
      // Each pipe carries only the line for its own child number, which shows the numbers were not
      // mixed up.
      EXPECT_EQ(ReadAll(readEnds[i]), "reached " + std::to_string(c.kept[i].childNumber) + "\n");
      close(readEnds[i]);
    }
    // "closed" shows that the leak candidate never reached the child, whether it lay above or
    // below the kept numbers.
    expectedReport += "closed\nin=" + (c.nullStreams ? "/dev/null" : callerInput) +
                      "\nout=" + (c.nullStreams ? "/dev/null" : callerOutput) + "\n";
    EXPECT_EQ(test::ReadFile(report_), expectedReport);
  }
  close(leakCandidate);
}

// StartProcess returns the errno value of the step that failed and then leaves the child id at -1.
TEST_F(ProcessTest, StartFailuresGiveTheErrorOfTheirStep) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  // dup takes the lowest free number; closing it at once gives a number that is known to be
  // closed.
  const int closedDescriptor = dup(ends[0]);
  ASSERT_GE(closedDescriptor, 0);
  close(closedDescriptor);
  struct StartFailureCase {
    std::string what;
    std::vector<std::string> arguments;
    std::vector<TChildDescriptor> kept;
    int error;
  };
  // Missing arguments, a negative child number and a child number given twice are rejected with
  // EINVAL. A closed caller descriptor gives EBADF. A missing path and a bare name not found in
  // PATH give ENOENT.
  const StartFailureCase cases[] = {
      {"no program", {}, {}, EINVAL},
      {"a descriptor the caller has not open", {"/bin/true"}, {{closedDescriptor, 3}}, EBADF},
      {"a negative child number", {"/bin/true"}, {{ends[1], -1}}, EINVAL},
      {"a child number given twice", {"/bin/true"}, {{ends[1], 3}, {ends[0], 3}}, EINVAL},
      {"a missing program", {dir_.File("missing program")}, {{ends[1], 3}}, ENOENT},
      {"a program not in PATH", {"linkdesk-no-such-program-in-path"}, {}, ENOENT},
  };
  for (const StartFailureCase& c : cases) {
    TProcessStart start;
    start.Arguments = c.arguments;
    start.Kept = c.kept;
    pid_t child = -1;
    EXPECT_EQ(StartProcess(start, child), c.error) << c.what;
    EXPECT_EQ(child, -1) << c.what;
  }
  // The pipe stays open until every case is done, since several cases name its ends.
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
}  // namespace linkdesk
