#pragma once
// Starting another program from a command line.

#include <sys/types.h>

#include <string>
#include <vector>

namespace linkdesk {

// Starts the program of CommandLine without waiting for it. The command line is trimmed; when
// nothing is left nothing happens and ErrorText keeps its value. Otherwise ErrorText is cleared,
// the line is split by the Windows rules (SplitCommandLine) and the program is started directly,
// without a shell, with the caller's environment and current folder and only the standard input,
// output and error open. A program name without "/" is looked up in PATH. On failure ErrorText
// becomes the system's message with its code, e.g. "No such file or directory (2)"; nothing is
// raised.
//
// The child must be reaped: when ProcessId is given it receives the child's id and the caller
// takes over waiting for it (waitpid); otherwise a detached thread waits for the child's end so
// that no zombie is left behind.
//
// Called on the UI thread; safe from any thread.
void RunProcess(const std::string& CommandLine, pid_t* ProcessId, std::string& ErrorText);

// The same for a command already split into its arguments, program first; each argument reaches
// the program exactly as given (no quoting rules, no shell). An empty list starts nothing.
void RunProcess(const std::vector<std::string>& Arguments, pid_t* ProcessId,
                std::string& ErrorText);

}  // namespace linkdesk
