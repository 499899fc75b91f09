#pragma once
// Splitting a command line into arguments the way Windows programs receive them, because stored
// command lines and the callers' quoting follow the Windows rules.

#include <string>
#include <vector>

namespace linkdesk {

// Arguments are separated by blanks and tabs outside double quotes.
// The first argument (the program) ends at the next blank, or, when it starts with a double
// quote, at the next double quote; backslashes in it are plain characters.
// In every further argument:
// - 2n backslashes before a double quote give n backslashes, and the quote opens or closes a
//   quoted part;
// - 2n+1 backslashes before a double quote give n backslashes and a literal double quote;
// - backslashes not followed by a double quote stay as they are;
// - two double quotes inside a quoted part give one literal double quote and close the part.
// An empty or blank command line gives no arguments.
std::vector<std::string> SplitCommandLine(const std::string& CommandLine);

// The command line that SplitCommandLine turns back into exactly these arguments, program first.
// A program path cannot hold a double quote (no file name can); it is quoted when it holds a blank
// or is empty. Throws std::invalid_argument for a program with a double quote.
std::string JoinCommandLine(const std::vector<std::string>& Arguments);

// CommandLine without the blanks and control characters around it.
std::string TrimCommandLine(const std::string& CommandLine);

}  // namespace linkdesk
