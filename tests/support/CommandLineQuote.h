#pragma once
// The command line that gives a program exactly the given arguments when Windows (or Wine, for a
// native program) splits it by the rules of SplitCommandLine: the inverse of that function.

#include <string>
#include <vector>

namespace linkdesk::test {

// Every argument in double quotes; in all but the first, backslashes before a double quote or
// the closing quote are doubled and inner double quotes escaped. The first (the program) must
// not contain a double quote.
std::string QuoteCommandLine(const std::vector<std::string>& arguments);

}  // namespace linkdesk::test
