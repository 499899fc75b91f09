#pragma once
// Starting another program from a benchmark and waiting for it, for side-by-side figures.

#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace linkdesk {

// Starts argv (searched on PATH) with its standard output written to output; throws
// std::runtime_error when it cannot start.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& output);
// Waits for the process to end; its wait status. usage, when given, receives its resource use.
int WaitFor(pid_t pid, rusage* usage = nullptr);

// CPU seconds (user and system) used so far by the running child processes of this process
// whose program is name ("vst-host": the plug-ins' hosts).
double ChildCpuSeconds(const std::string& name);

// The station simulator at program, started on a free port of 127.0.0.1 with its default
// credentials (presenter, linkdesk) and the extra arguments; its output goes to output.
struct TBenchStation {
  pid_t Pid = -1;
  int Port = 0;
};
TBenchStation SpawnStationSim(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& output);

}  // namespace linkdesk
