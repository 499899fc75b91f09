// The command lines the Windows fixtures build must give the programs exactly their arguments:
// quoted, then split by the Windows rules, every list comes back unchanged.

#include "support/CommandLineQuote.h"

#include <gtest/gtest.h>

#include "util/CommandLine.h"

namespace linkdesk {
namespace {

TEST(CommandLineQuoteTest, SplittingTheQuotedLineGivesTheArgumentsBack) {
  const std::vector<std::string> cases[] = {
      {"prog"},
      {R"(C:\Program Files\Linkdesk\api_exit_probe.exe)", "4711", "https"},
      {"/usr/bin/openssl", "-subj", "/CN=Linkdesk Test CA"},
      {"prog", "", "x", ""},
      {"prog", "two  words", "tab\there", " lead", "trail "},
      {"prog", R"(a"b)", R"(")", R"("")", R"(\")", R"(\\")"},
      {"prog", R"(C:\Music\)", R"(C:\Music\\)", R"(\\server\share\)", R"(a\b)", R"(a\\b)"},
      {"prog", R"(trailing\ "quoted")", "S3cret pa$$&word", "Caf\xC3\xA9 & <x>"},
  };
  for (const auto& arguments : cases) {
    const std::string line = test::QuoteCommandLine(arguments);
    EXPECT_EQ(SplitCommandLine(line), arguments) << line;
  }
}

TEST(CommandLineQuoteTest, AProgramPathWithAQuoteIsRefused) {
  EXPECT_THROW(test::QuoteCommandLine({R"(C:\a"b.exe)"}), std::invalid_argument);
}

}  // namespace
}  // namespace linkdesk
