#include <gtest/gtest.h>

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

}  // namespace
}  // namespace linkdesk
