#pragma once
// The program's own command-line options, read before the application object exists, so that
// --version and --help answer without a display. Qt's own options (-platform offscreen, -style
// fusion, ...) are left to the application object; anything else is refused.
//
// Threading: any thread; no state.

#include <string>
#include <vector>

namespace linkdesk {

struct TCommandLineOutcome {
  bool Exit = false;   // the program ends with ExitCode instead of starting
  int ExitCode = 0;    // 0 after --version or --help, 2 after an unknown option or argument
  std::string Output;  // for standard output when ExitCode is 0, else for standard error
};

// args: argv without the program's own name.
TCommandLineOutcome ReadCommandLine(const std::vector<std::string>& args);

}  // namespace linkdesk
