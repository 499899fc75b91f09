#include "util/platform/linux/ProcessStart.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace linkdesk {
namespace {

// Owns the spawn attributes and file actions so that every exit path releases them.
class TSpawnSetup {
 public:
  TSpawnSetup() = default;
  ~TSpawnSetup() {
    if (actionsReady_) posix_spawn_file_actions_destroy(&actions_);
    if (attributesReady_) posix_spawnattr_destroy(&attributes_);
  }
  TSpawnSetup(const TSpawnSetup&) = delete;
  TSpawnSetup& operator=(const TSpawnSetup&) = delete;

  // No blocked signals and default handling of every signal in the child, then its descriptors:
  // the standard streams asked for, sources[i] as start.Kept[i].ChildNumber, and every other
  // descriptor from 3 on closed. Each source's number is at least closeFrom, which is above
  // every child number and at least 3. Returns 0 or an errno value.
  int Prepare(const TProcessStart& start, const std::vector<int>& sources, int closeFrom) {
    if (int error = posix_spawnattr_init(&attributes_)) return error;
    attributesReady_ = true;
    if (int error = posix_spawn_file_actions_init(&actions_)) return error;
    actionsReady_ = true;

    sigset_t signals;
    sigemptyset(&signals);
    if (int error = posix_spawnattr_setsigmask(&attributes_, &signals)) return error;
    sigfillset(&signals);
    if (int error = posix_spawnattr_setsigdefault(&attributes_, &signals)) return error;
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (start.OwnProcessGroup) {
      flags |= POSIX_SPAWN_SETPGROUP;
      if (int error = posix_spawnattr_setpgroup(&attributes_, 0)) return error;
    }
    if (int error = posix_spawnattr_setflags(&attributes_, flags)) return error;

    if (start.InputFromNull) {
      if (int error = posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0))
        return error;
    }
    if (start.OutputToNull) {
      if (int error = posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0))
        return error;
    }
    // The sources lie above every child number, so no copy overwrites a source still to come,
    // and each copy lands on a number of its own, where close-on-exec is clear.
    for (size_t i = 0; i < sources.size(); ++i) {
      if (int error =
              posix_spawn_file_actions_adddup2(&actions_, sources[i], start.Kept[i].ChildNumber))
        return error;
    }
    // Below closeFrom only the numbers between the kept ones are closed (a close of a number
    // that is not open is no error there); from closeFrom on, everything, the sources included.
    for (int number = 3; number < closeFrom; ++number) {
      const bool kept =
          std::any_of(start.Kept.begin(), start.Kept.end(),
                      [number](const TChildDescriptor& d) { return d.ChildNumber == number; });
      if (kept) continue;
      if (int error = posix_spawn_file_actions_addclose(&actions_, number)) return error;
    }
    return posix_spawn_file_actions_addclosefrom_np(&actions_, closeFrom);
  }

  const posix_spawnattr_t* Attributes() const { return &attributes_; }
  const posix_spawn_file_actions_t* Actions() const { return &actions_; }

 private:
  posix_spawnattr_t attributes_;
  posix_spawn_file_actions_t actions_;
  bool attributesReady_ = false;
  bool actionsReady_ = false;
};

// Close-on-exec copies of the kept descriptors, made in the caller for the time of the start.
class TSourceCopies {
 public:
  TSourceCopies() = default;
  ~TSourceCopies() {
    for (int copy : copies_) close(copy);
  }
  TSourceCopies(const TSourceCopies&) = delete;
  TSourceCopies& operator=(const TSourceCopies&) = delete;

  // A copy of descriptor numbered at least lowest. Returns 0 or an errno value.
  int Add(int descriptor, int lowest) {
    const int copy = fcntl(descriptor, F_DUPFD_CLOEXEC, lowest);
    if (copy < 0) return errno;
    copies_.push_back(copy);
    return 0;
  }

  const std::vector<int>& Copies() const { return copies_; }

 private:
  std::vector<int> copies_;
};

}  // namespace

int StartProcess(const TProcessStart& start, pid_t& child) {
  if (start.Arguments.empty()) return EINVAL;
  int closeFrom = 3;
  for (size_t i = 0; i < start.Kept.size(); ++i) {
    const int number = start.Kept[i].ChildNumber;
    if (number < 0) return EINVAL;
    for (size_t k = 0; k < i; ++k) {
      if (start.Kept[k].ChildNumber == number) return EINVAL;
    }
    closeFrom = std::max(closeFrom, number + 1);
  }

  // Each kept descriptor goes to the child through a copy above every child number: a source
  // with a child number's value (its own, too) could otherwise be overwritten before its turn.
  TSourceCopies sources;
  for (const TChildDescriptor& kept : start.Kept) {
    if (int error = sources.Add(kept.Descriptor, closeFrom)) return error;
  }

  TSpawnSetup setup;
  if (int error = setup.Prepare(start, sources.Copies(), closeFrom)) return error;

  std::vector<char*> argv;
  for (const std::string& argument : start.Arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const bool searchPath = start.Arguments.front().find('/') == std::string::npos;
  pid_t started = 0;
  const int error = searchPath ? posix_spawnp(&started, argv[0], setup.Actions(),
                                              setup.Attributes(), argv.data(), environ)
                               : posix_spawn(&started, argv[0], setup.Actions(), setup.Attributes(),
                                             argv.data(), environ);
  if (error != 0) return error;
  child = started;
  return 0;
}

}  // namespace linkdesk
