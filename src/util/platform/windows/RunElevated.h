#pragma once
// Starting a program with an administrator's rights through the shell (the "runas" verb), which
// asks the user for consent. Windows only: on Linux the callers start pkexec themselves.
//
// Thread: the UI thread (the consent prompt belongs to ownerWindow). Nothing throws.

#include <cstdint>
#include <string>

#include "util/platform/windows/PlatformTypes.h"

namespace linkdesk {

// Runs file with parameters (one command-line text) elevated, shown normally, without the shell's
// error dialogs, and returns once the shell has handed the request on; the program is not waited
// for. Returns false on failure, with the system's message and code in errorText, left empty when
// the user declined the consent prompt. When process is given it receives the process handle,
// which the caller closes (it may stay null when the shell started nothing new).
bool RunElevated(uintptr_t ownerWindow, const std::string& file, const std::string& parameters,
                 std::string& errorText, ProcessHandle* process = nullptr);

}  // namespace linkdesk
