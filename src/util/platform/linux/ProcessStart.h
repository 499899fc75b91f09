#pragma once
// Starting a program on Linux through posix_spawn: the one spawn set-up of the project. RunProcess
// (util/Process.h) starts its programs through it, and so does the VST library its probe helper;
// the library links none of the core, only this file's small library linkdesk_process_start.

#include <sys/types.h>

#include <string>
#include <vector>

namespace linkdesk {

// A descriptor of the caller that the child gets under a number of the caller's choosing.
struct TChildDescriptor {
  int Descriptor = -1;   // the caller's, close-on-exec or not; it stays open in the caller
  int ChildNumber = -1;  // its number in the child, where it is not close-on-exec
};

struct TProcessStart {
  // The program, then its arguments, each passed exactly as given. A program name without "/" is
  // looked up in PATH.
  std::vector<std::string> Arguments;
  // Kept in the child at their numbers, after the standard streams below are set up (so one kept
  // as 0, 1 or 2 replaces that stream). Child numbers are distinct and not negative.
  std::vector<TChildDescriptor> Kept;
  bool InputFromNull = false;  // standard input reads /dev/null instead of the caller's
  bool OutputToNull = false;   // standard output goes to /dev/null instead of the caller's
  // The child leads a process group of its own, so that it and whatever it starts can be ended
  // together (kill of minus its id) without touching the caller's group.
  bool OwnProcessGroup = false;
};

// Starts the program without waiting for it, with the caller's environment and current folder,
// no blocked signals and default handling of every signal, whatever the calling thread has set
// up. Apart from 0, 1 and 2 the child holds only the kept descriptors.
//
// Returns 0 and sets child to the started process, which the caller reaps (waitpid). Otherwise
// returns the errno value of the step that failed, setting up the start or the start itself
// (EINVAL for no arguments or a child number that is negative or given twice, EBADF for a kept
// descriptor that is not open), and child keeps its value.
//
// Safe from any thread.
int StartProcess(const TProcessStart& start, pid_t& child);

}  // namespace linkdesk
