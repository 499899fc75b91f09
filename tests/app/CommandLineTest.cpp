// The program's command line, run as the real program without a display: --version and --help
// answer before anything needs one, and anything unknown ends it with status 2.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace linkdesk::test {
namespace {

TEST(CommandLineTest, AnswersWithoutADisplayAndRefusesWhatItDoesNotKnow) {
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string output;  // the whole output, or its start
  } cases[] = {
      {{"--version"}, 0, "Linkdesk " LINKDESK_VERSION "\n"},
      {{"--help"}, 0, "Usage: linkdesk [options]\n"},
      {{"-h"}, 0, "Usage: linkdesk [options]\n"},
      // Qt's own options, with their values, are passed over.
      {{"-style", "fusion", "--platform", "offscreen", "-reverse", "--version"}, 0, "Linkdesk "},
      {{"--frobnicate"}, 2, "linkdesk: unknown option '--frobnicate'\n"},
      {{"-version"}, 2, "linkdesk: unknown option '-version'\n"},
      {{"playlist.xml"}, 2, "linkdesk: unexpected argument 'playlist.xml'\n"},
      {{"-platform"}, 2, "linkdesk: option '-platform' needs a value\n"},
      {{"-platform", "offscreen", "--bogus"}, 2, "linkdesk: unknown option '--bogus'\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv{LINKDESK_PROGRAM_BUILT};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // Qt would end the program at once without this display.
    ChildProcess program(argv, {"QT_QPA_PLATFORM=xcb", "DISPLAY=", "WAYLAND_DISPLAY="});
    const int status = program.Wait();
    const std::string output = program.Output();
    ASSERT_TRUE(WIFEXITED(status)) << c.args[0];
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.args[0] << ": " << output;
    EXPECT_TRUE(output.starts_with(c.output)) << c.args[0] << ": " << output;
    EXPECT_EQ(output.find("Try 'linkdesk --help'") != std::string::npos, c.exitCode == 2)
        << c.args[0];
  }
}

}  // namespace
}  // namespace linkdesk::test
