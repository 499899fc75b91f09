#pragma once
// Starting another program from a benchmark and waiting for it, for side-by-side figures.

#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace linkdesk {

// Starts argv (searched on PATH) with its standard output written to output; throws
// std::runtime_error when it cannot start.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& output);
// Waits for the process to end; its wait status. usage, when given, receives its resource use.
int WaitFor(pid_t pid, rusage* usage = nullptr);

}  // namespace linkdesk
