/*
 * Runs a PulseAudio daemon confined to a TempDir through pulseaudio and pactl command lines.
 * Environment prefixes on those lines point runtime, state, home and cookie into that folder. The
 * constructor creates the folders, starts the daemon with a unix socket and null devices, then
 * polls pactl until the expected sources appear. The destructor and Kill read the daemon's pid
 * file and poll /proc until that process is gone or a zombie. Pactl uses the same client prefix,
 * so its calls reach this daemon.
 */
#include "support/PrivatePulseServer.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace linkdesk::test {
namespace {

struct CommandResult {
  int status = -1;
  std::string output;
};

// Runs a shell command line built by this file from its own temporary paths.
CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  // Error output is merged into the captured text, so failure messages end up in the exceptions
  // thrown with it.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  // status stays -1 when the pipe can't be opened, which Succeeded reads as failure.
  if (pipe == nullptr) return result;
  char buffer[512];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
  // pclose yields a wait status, decoded by Succeeded with WIFEXITED and WEXITSTATUS.
  result.status = pclose(pipe);
  return result;
}

bool Succeeded(const CommandResult& result) {
  return WIFEXITED(result.status) && WEXITSTATUS(result.status) == 0;
}

// Whether a process is gone; a zombie counts as gone, its parent is not ours to wait for.
bool ProcessGone(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  if (!stat) return true;
  std::string line;
  std::getline(stat, line);
  // The process name in parentheses may itself contain spaces or ')', so the state is sought after
  // the last ')': for "1234 (pulseaudio) Z 1 ..." the text there is ") Z ".
  const size_t afterName = line.rfind(')');
  return afterName != std::string::npos && line.compare(afterName, 4, ") Z ") == 0;
}

}  // namespace

bool PrivatePulseServer::Installed() {
  return Succeeded(RunCommand("command -v pulseaudio >/dev/null && command -v pactl >/dev/null"));
}

PrivatePulseServer::PrivatePulseServer(const PrivatePulseOptions& options) {
  for (const char* name : {"run", "state", "home"}) {
    std::filesystem::create_directory(folder_.File(name));
    // Limits each folder to its owner, whatever mode the umask gave create_directory.
    chmod(folder_.File(name).c_str(), 0700);
  }
  // With --daemonize the command returns once the daemon has started.
  const CommandResult started = RunCommand(
      DaemonEnvironment() +
      " pulseaudio --daemonize=yes --system=false --exit-idle-time=-1 --disallow-exit -n"
      " --disable-shm=yes --use-pid-file=yes"
      " --load='module-native-protocol-unix auth-anonymous=1'"
      " --load='module-null-sink sink_name=out'"
      " --load='module-null-source source_name=test_mic description=\"Test Microphone\"'" +
      (options.SineFrequency > 0
           ? " --load='module-sine-source source_name=sine rate=48000 frequency=" +
                 std::to_string(options.SineFrequency) + "'"
           : std::string()));
  if (!Succeeded(started)) throw std::runtime_error("pulseaudio did not start: " + started.output);

  // A module that fails to load does not stop the daemon, so wait for the sources.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Up to 100 polls 20 ms apart, about two seconds, before the constructor gives up and throws.
    const CommandResult sources = RunCommand(ClientEnvironment() + " pactl list short sources");
    // Tabs around each name keep a longer source name from matching; the sine source is demanded
    // only when a frequency was asked for.
    if (Succeeded(sources) && sources.output.find("\tout.monitor\t") != std::string::npos &&
        sources.output.find("\ttest_mic\t") != std::string::npos &&
        (options.SineFrequency == 0 || sources.output.find("\tsine\t") != std::string::npos)) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  throw std::runtime_error("the private pulseaudio daemon does not offer its sources");
}

PrivatePulseServer::~PrivatePulseServer() {
  // Read before the kill command so the wait below still knows which process to watch.
  const std::string pid = Pid();
  RunCommand(DaemonEnvironment() + " pulseaudio --kill");
  // At most 250 rounds of 20 ms, about five seconds; an empty pid skips the wait, and the
  // destructor never throws.
  for (int attempt = 0; attempt < 250 && !pid.empty() && !ProcessGone(pid); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void PrivatePulseServer::Kill() {
  const std::string pid = Pid();
  if (pid.empty()) throw std::runtime_error("the private pulseaudio daemon has no pid file");
  ::kill(static_cast<pid_t>(std::stol(pid)), SIGKILL);
  // Same bounded wait as the destructor: the process disappears from /proc only once it has
  // actually exited.
  for (int attempt = 0; attempt < 250 && !ProcessGone(pid); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string PrivatePulseServer::Pid() const {
  std::string pid;
  // A missing or unreadable pid file leaves the string empty, which Kill and the destructor treat
  // as no pid.
  std::ifstream(folder_.File("run/pid")) >> pid;
  return pid;
}

std::string PrivatePulseServer::Address() const { return "unix:" + folder_.File("run/native"); }

std::string PrivatePulseServer::Pactl(const std::string& arguments) const {
  const CommandResult result = RunCommand(ClientEnvironment() + " pactl " + arguments);
  if (!Succeeded(result)) throw std::runtime_error("pactl " + arguments + ": " + result.output);
  return result.output;
}

std::string PrivatePulseServer::ClientEnvironment() const {
  // Single quotes keep each temporary path a single shell word.
  return "PULSE_SERVER='" + Address() + "' PULSE_COOKIE='" + CookieFile() + "'";
}

std::string PrivatePulseServer::DaemonEnvironment() const {
  return "PULSE_RUNTIME_PATH='" + folder_.File("run") + "' PULSE_STATE_PATH='" +
         folder_.File("state") + "' HOME='" + folder_.File("home") + "' PULSE_COOKIE='" +
         folder_.File("cookie") + "'";
}

}  // namespace linkdesk::test
