#pragma once
// A native Linux program started from a test that runs under Wine (the station simulator,
// openssl). Wine starts such a program but hands back no handle that follows it, and gives it
// none of our standard handles. So /bin/sh runs a fixed script that starts the program in the
// background with its output in a file, writes the program's process id into a second file and,
// at the program's end, its exit status into a third, all in a private folder. The arguments
// reach the script as positional parameters, never as script text.
//
// Not for real Windows: UnixPath throws there. The destructor stops the program and waits.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace linkdesk::test {

class NativeProcess {
 public:
  // argv[0] is the Unix path of the program; paths among the arguments must be Unix paths
  // (UnixPath). env entries "NAME=value" are added to its environment. Returns once the program
  // runs; throws std::runtime_error when it can't be started.
  explicit NativeProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& env = {});
  ~NativeProcess();
  NativeProcess(const NativeProcess&) = delete;
  NativeProcess& operator=(const NativeProcess&) = delete;

  // The first line of output, waiting for it (up to limit: a hang guard); empty when the program
  // ended or stayed silent.
  std::string FirstLine(std::chrono::milliseconds limit = std::chrono::seconds(20));
  // Everything the program wrote so far (standard output and error).
  std::string Output() const;
  // Sends SIGTERM, waits for the end and returns the exit status as the shell gives it: the exit
  // code, or 128 + the number of the signal that ended the program.
  int Stop();
  // Waits for the program's end and returns its exit status; throws when it still runs after a
  // minute (a hang guard).
  int Wait();

 private:
  // The exit status once the program ended.
  std::optional<int> Ended() const;

  TempDir files_;
  std::string pid_;
  std::optional<int> status_;
};

// The Unix path of a Windows path, as native programs need it (Wine's own conversion).
std::string UnixPath(const std::string& windowsPath);

}  // namespace linkdesk::test
