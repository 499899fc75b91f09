#pragma once
// Helper programs of the machine the tests run on (the station simulator, openssl), Linux
// edition: ordinary child processes that see the tests' own paths.

#include <string>

#include "support/ChildProcess.h"

namespace linkdesk::test {

using HelperProcess = ChildProcess;

// The path by which a helper program reaches the file at path.
inline std::string HelperPath(const std::string& path) { return path; }

}  // namespace linkdesk::test
