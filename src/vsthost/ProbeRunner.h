#pragma once
// Probing one plug-in file in a helper process of its own (vst-probe), so that no plug-in's
// leftovers (threads, damaged memory) reach the probe of another.
//
// A helper that dies while it probes gives the file a fault naming the signal or exit code (one
// killed from outside, by SIGKILL, a fault that is not Lasting); a file that takes longer than the
// hang limit gives a fault that is not Lasting and its helper is killed. Helpers are started
// without a shell and hold only the socket and /dev/null.
//
// Blocks until the file has an answer or the asker no longer wants it. Safe from any thread;
// several threads may probe at once.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "vsthost/ProbeResult.h"

namespace linkdesk::vsthost {

struct TProbeSettings {
  std::string HelperPath;                 // the vst-probe program
  std::chrono::milliseconds HangLimit{30000};
};

// What file is. stillWanted is asked a few times a second while the probe runs; once it answers
// false the helper is killed and the result is nothing. Throws TVstHelperFailure
// (VstLibraryApi.h), naming the helper's path, when the helper cannot start or ends before it
// says it is ready.
std::optional<TProbeResult> ProbeFile(const TProbeSettings& settings, const std::string& file,
                       const std::function<bool()>& stillWanted);

}  // namespace linkdesk::vsthost
