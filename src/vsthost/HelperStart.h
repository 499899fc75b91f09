#pragma once
// Starting one of the library's helper programs (vst-probe, vst-host): without a shell, in a
// process group of its own (so it is killed with whatever a plug-in started), standard input and
// output on /dev/null, and the other end of a new socket as descriptor 3.

#include <sys/types.h>

#include <string>
#include <vector>

#include "util/platform/linux/ProcessStart.h"

namespace linkdesk::vsthost {

struct THelper {
  pid_t Pid = -1;
  int Socket = -1;  // our end, close-on-exec; the caller closes it and reaps the helper
};

// arguments starts with the program; kept are further descriptors for the helper (numbers above
// 3). Throws std::runtime_error naming what (e.g. "the plug-in probe") and why it could not start.
THelper StartHelper(const std::string& what, const std::vector<std::string>& arguments,
                    const std::vector<TChildDescriptor>& kept = {});

}  // namespace linkdesk::vsthost
