#pragma once
// Helper programs of the machine the tests run on (the station simulator, openssl), Windows
// edition: under Wine they are the host's native Linux programs, which need Unix paths.

#include <string>

#include "NativeProcess.h"

namespace linkdesk::test {

using HelperProcess = NativeProcess;

// The path by which a helper program reaches the file at path.
inline std::string HelperPath(const std::string& path) { return UnixPath(path); }

}  // namespace linkdesk::test
