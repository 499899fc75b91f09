#include "util/Process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>
#include <vector>

#include "util/CommandLine.h"
#include "util/SystemErrorText.h"

namespace linkdesk {
namespace {

// Owns the spawn attributes and file actions so that every exit path releases them.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawnattr_init(&FAttributes);
    posix_spawn_file_actions_init(&FActions);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&FActions);
    posix_spawnattr_destroy(&FAttributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // The child gets only descriptors 0, 1 and 2, no blocked signals and default handling of
  // every signal, whatever the calling thread has set up. Returns 0 or an errno value.
  int Prepare() {
    if (int error = posix_spawn_file_actions_addclosefrom_np(&FActions, 3)) return error;
    sigset_t signals;
    sigemptyset(&signals);
    if (int error = posix_spawnattr_setsigmask(&FAttributes, &signals)) return error;
    sigfillset(&signals);
    if (int error = posix_spawnattr_setsigdefault(&FAttributes, &signals)) return error;
    return posix_spawnattr_setflags(&FAttributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }

  const posix_spawnattr_t* Attributes() const { return &FAttributes; }
  const posix_spawn_file_actions_t* Actions() const { return &FActions; }

 private:
  posix_spawnattr_t FAttributes;
  posix_spawn_file_actions_t FActions;
};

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
  if (arguments.empty()) return;
  ErrorText.clear();

  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  SpawnSetup setup;
  int error = setup.Prepare();
  pid_t child = 0;
  if (error == 0) {
    const bool searchPath = arguments[0].find('/') == std::string::npos;
    error = searchPath ? posix_spawnp(&child, argv[0], setup.Actions(), setup.Attributes(),
                                      argv.data(), environ)
                       : posix_spawn(&child, argv[0], setup.Actions(), setup.Attributes(),
                                     argv.data(), environ);
  }
  if (error != 0) {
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
  if (pid <= 0 || static_cast<uint64_t>(pid) != processId) return true;
  // Signal 0 only asks; another user's process answers EPERM.
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace linkdesk
