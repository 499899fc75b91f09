#pragma once
// The operating system's own types in the platform-neutral interfaces, Linux edition.

#include <sys/types.h>

namespace linkdesk {

// A started process: its id, which its holder reaps with waitpid.
using ProcessHandle = pid_t;

// An open file: a file descriptor.
using FileHandle = int;

}  // namespace linkdesk
