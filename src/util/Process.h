#pragma once
// Starting another program from a command line. Each operating system's way is in
// platform/<system>/Process.cpp; on Linux it goes through StartProcess
// (platform/linux/ProcessStart.h), which also keeps chosen descriptors in the child.

#include <cstdint>
#include <string>
#include <vector>

#include "PlatformTypes.h"

namespace linkdesk {

// Starts the program of CommandLine without waiting for it. The command line is trimmed; when
// nothing is left nothing happens and ErrorText keeps its value. Otherwise ErrorText is cleared
// and the program is started from the command line alone, with the caller's environment and
// current folder, inheriting no handles or descriptors but the standard ones. On failure
// ErrorText becomes the system's message with its code, e.g. "No such file or directory (2)";
// nothing is raised.
//
// On Linux the line is split by the Windows rules (SplitCommandLine) and the program started
// directly, without a shell; a program name without "/" is looked up in PATH. On Windows the
// system parses the line (CreateProcessW).
//
// When ProcessId is given it receives the started process and the caller takes it over: on Linux
// the caller reaps the child (waitpid), on Windows it closes the handle. Otherwise the process is
// let go: on Linux a detached thread waits for the child's end so that no zombie is left behind.
//
// Called on the UI thread; safe from any thread.
void RunProcess(const std::string& CommandLine, ProcessHandle* ProcessId, std::string& ErrorText);

// The same for a command already split into its arguments, program first; each argument reaches
// the program exactly as given (no quoting rules, no shell). An empty list starts nothing. On
// Windows, where a program receives one command line, the arguments are quoted into it
// (JoinCommandLine) so that the usual parsing gives them back; a program path with a double quote
// fails with the system's "invalid name" message.
void RunProcess(const std::vector<std::string>& Arguments, ProcessHandle* ProcessId,
                std::string& ErrorText);

// Whether no process with processId runs on this machine now; a process of another user counts as
// running. Safe from any thread.
bool ProcessIsGone(uint64_t processId);

}  // namespace linkdesk
