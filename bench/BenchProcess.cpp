/*
 * Starts helper programs with posix_spawnp, their standard output sent to a file, reaps them, and
 * sums running children's CPU time from /proc. SpawnStationSim builds on Spawn: it passes port 0
 * and polls the output file for the first line to learn the port chosen.
 */
#include "BenchProcess.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace linkdesk {

pid_t Spawn(const std::vector<std::string>& argv, const std::string& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only the child's descriptor 1 is reopened on output, created or truncated.
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawnp returns an error number instead of setting errno; pid holds a value only on zero.
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}

double ChildCpuSeconds(const std::string& name) {
  double total = 0;
  DIR* processes = opendir("/proc");
  if (processes == nullptr) return 0;
  while (dirent* entry = readdir(processes)) {
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.find("(" + name + ")") == std::string::npos) continue;
    // The last ')' is used because the program name may itself contain one; skipping ") " leaves
    // the state as values[0].
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::vector<std::string> values;
    for (std::string value; fields >> value;) values.push_back(value);
    // After the name: state, ppid, ..., utime (the 12th), stime (the 13th).
    if (values.size() < 13 || std::stol(values[1]) != getpid()) continue;
    // utime and stime are in clock ticks: 250 + 50 ticks at 100 per second give 3 s.
    total += (std::stod(values[11]) + std::stod(values[12])) / sysconf(_SC_CLK_TCK);
  }
  closedir(processes);
  return total;
}

int WaitFor(pid_t pid, rusage* usage) {
  int status = 0;
  rusage ignored{};
  // Retries only on EINTR; any other failure returns status 0.
  while (wait4(pid, &status, 0, usage != nullptr ? usage : &ignored) < 0 && errno == EINTR) {
  }
  return status;
}

TBenchStation SpawnStationSim(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& output) {
  std::vector<std::string> argv{program, "--port", "0"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  TBenchStation station;
  station.Pid = Spawn(argv, output);
  // Its first line names the address it listens on.
  std::string firstLine;
  // Polls every 10 ms, up to 500 times (about 5 s), reopening the file each time. A '\n' is
  // appended only when getline stopped at a newline, so a half-written line is read again.
  for (int i = 0; i < 500 && firstLine.find('\n') == std::string::npos; ++i) {
    usleep(10000);
    std::ifstream out(output);
    std::getline(out, firstLine);
    if (out) firstLine += '\n';
  }
  const size_t colon = firstLine.rfind(':');
  if (colon == std::string::npos) throw std::runtime_error("the station simulator did not start");
  station.Port = std::stoi(firstLine.substr(colon + 1));
  return station;
}

}  // namespace linkdesk
