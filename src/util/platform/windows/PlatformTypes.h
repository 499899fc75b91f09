#pragma once
// The operating system's own types in the platform-neutral interfaces, Windows edition.

namespace linkdesk {

// A started process: its process handle (a HANDLE), which its holder closes with CloseHandle.
using ProcessHandle = void*;

// An open file: a file HANDLE.
using FileHandle = void*;

}  // namespace linkdesk
