#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "util/CommandLine.h"

namespace linkdesk {
namespace {

struct SplitCase {
  std::string commandLine;
  std::vector<std::string> arguments;
};

TEST(CommandLineTest, SplitsByTheWindowsRules) {
  const SplitCase cases[] = {
      {"", {}},
      {" \t ", {}},
      {"prog", {"prog"}},
      {"  prog   a\tb  ", {"prog", "a", "b"}},
      // The recorder's command line: a quoted program path with blanks, then its switch.
      {R"("/opt/My Station/takebooth" -linkdesk)", {"/opt/My Station/takebooth", "-linkdesk"}},
      // In the program, backslashes are plain and the first quote ends it.
      {R"("C:\Program Files\x\" -a)", {R"(C:\Program Files\x\)", "-a"}},
      {R"("prog"next arg)", {"prog", "next", "arg"}},
      {R"(C:\x\"y z)", {R"(C:\x\"y)", "z"}},
      {R"("unterminated program)", {"unterminated program"}},
      {R"("")", {""}},
      // Quoted parts of arguments, also in the middle of one.
      {R"(prog "a b" c)", {"prog", "a b", "c"}},
      {R"(prog a"b c"d)", {"prog", "ab cd"}},
      {R"(prog "" x)", {"prog", "", "x"}},
      {R"(prog "unterminated arg)", {"prog", "unterminated arg"}},
      // Backslashes: literal unless they precede a quote.
      {R"(prog a\b a\\b \\server\share\)", {"prog", R"(a\b)", R"(a\\b)", R"(\\server\share\)"}},
      {R"(prog a\"b)", {"prog", R"(a"b)"}},
      {R"(prog a\\"b c")", {"prog", R"(a\b c)"}},
      {R"(prog a\\\"b)", {"prog", R"(a\"b)"}},
      {R"(prog "C:\Music\\" next)", {"prog", R"(C:\Music\)", "next"}},
      // Two quotes inside a quoted part: one literal quote, and the part ends.
      {R"(prog "a""b c")", {"prog", R"(a"b)", "c"}},
      {R"(prog "a""b" c)", {"prog", R"(a"b c)"}},  // the last quote opens a new part
      {R"(prog """")", {"prog", R"(")"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(SplitCommandLine(c.commandLine), c.arguments) << c.commandLine;
  }
}

// Every argument list comes back whole from its joined command line.
TEST(CommandLineTest, JoinedArgumentsSplitBackUnchanged) {
  const std::vector<std::vector<std::string>> lists = {
      {"prog"},
      {"C:\\Program Files\\x\\prog.exe", "a b", ""},
      {"prog", R"(C:\Music\)", R"(\\server\share\)", R"(a\b)"},
      {"prog", R"(a"b)", R"(a\"b)", R"(a\\"b c)", R"(")", R"(\")"},
      {"prog", "tab\there", "x\\", "\xc3\xa4\xc3\xb6 \xc3\xbc"},
      {"", "after an empty program"},
  };
  for (const std::vector<std::string>& arguments : lists) {
    EXPECT_EQ(SplitCommandLine(JoinCommandLine(arguments)), arguments) << JoinCommandLine(arguments);
  }
  EXPECT_EQ(JoinCommandLine({}), "");
  EXPECT_EQ(JoinCommandLine({"prog", "plain", "C:\\x"}), "prog plain C:\\x");
  EXPECT_THROW(JoinCommandLine({"pr\"og"}), std::invalid_argument);
}

}  // namespace
}  // namespace linkdesk
