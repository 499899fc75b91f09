#pragma once
// Probing plug-in files in helper processes (vst-probe), several at a time.
//
// A helper takes one file after another over a socket. A helper that dies while it loads a file
// gives that file a fault naming the signal or exit code (one killed from outside, by SIGKILL, a
// fault that is not Lasting); a file that takes longer than the hang limit gives a fault that is
// not Lasting and its helper is killed. The remaining files go to a new helper. Helpers are
// started without a shell and hold only the socket and /dev/null.
//
// Blocks until every file has an answer. Safe from any thread; uses threads of its own.

#include <chrono>
#include <string>
#include <vector>

#include "vsthost/ProbeResult.h"

namespace linkdesk::vsthost {

struct TProbeSettings {
  std::string HelperPath;                 // the vst-probe program
  std::chrono::milliseconds HangLimit{30000};
  unsigned Parallel = 1;                  // helpers at a time
};

// One result per file, in the order of files. Throws TVstHelperFailure (VstLibraryApi.h), naming
// the helper's path, when a helper cannot start or ends before it says it is ready.
std::vector<TProbeResult> ProbeFiles(const TProbeSettings& settings,
                                     const std::vector<std::string>& files);

}  // namespace linkdesk::vsthost
