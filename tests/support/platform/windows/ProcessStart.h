#pragma once
// Starting a program from a test on Windows from its argument list, for ChildProcess and
// NativeProcess.

#include <windows.h>

#include <string>
#include <vector>

namespace linkdesk::test {

// Starts argv[0] with exactly the arguments argv (JoinCommandLine) and the caller's environment
// plus the "NAME=value" entries of env, which replace inherited ones of the same name. startup
// carries the standard handles; inheritHandles passes the inheritable handles on. Returns the
// process handle (the caller closes it); throws std::runtime_error with the system's message.
HANDLE StartProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                    STARTUPINFOW& startup, bool inheritHandles);

}  // namespace linkdesk::test
