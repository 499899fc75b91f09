/*
 * Starts programs on Linux through StartProcess and tells whether a process id is still in use.
 * The child's pid goes to the caller, who reaps it; without ProcessId, a detached thread waits for
 * the child so no zombie is left.
 */
#include "util/Process.h"

#include <sys/wait.h>

#include <cerrno>
#include <thread>
#include <vector>

#include "util/CommandLine.h"
#include "util/SystemErrorText.h"
#include "util/platform/linux/ProcessStart.h"

namespace linkdesk {
namespace {

// Retries waitpid only after EINTR; any other failure ends the thread.
void ReapInBackground(pid_t Child) {
  std::thread([Child] {
    while (waitpid(Child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

void RunProcess(const std::string& CommandLine, ProcessHandle* ProcessId, std::string& ErrorText) {
  RunProcess(SplitCommandLine(TrimCommandLine(CommandLine)), ProcessId, ErrorText);
}

void RunProcess(const std::vector<std::string>& arguments, ProcessHandle* ProcessId,
                std::string& ErrorText) {
  // No arguments start nothing and leave ErrorText as it was.
  if (arguments.empty()) return;
  ErrorText.clear();

  // Only descriptors 0, 1 and 2 reach the child.
  TProcessStart start;
  start.Arguments = arguments;
  pid_t child = 0;
  if (const int error = StartProcess(start, child)) {
    ErrorText = SystemErrorText(error);
    return;
  }
  if (ProcessId != nullptr) {
    *ProcessId = child;
  } else {
    ReapInBackground(child);
  }
}

bool ProcessIsGone(uint64_t processId) {
  const auto pid = static_cast<pid_t>(processId);
  // Ids that pid_t cannot hold, or that are 0 or negative (which kill reads as process groups),
  // count as gone.
  if (pid <= 0 || static_cast<uint64_t>(pid) != processId) return true;
  // Signal 0 only asks; another user's process answers EPERM.
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace linkdesk
