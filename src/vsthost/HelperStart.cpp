/*
 * Creates a socket pair and starts the helper with one end as descriptor 3, plus the caller's kept
 * descriptors. The caller receives the other end and the process id.
 */
#include "vsthost/HelperStart.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "util/SystemErrorText.h"

namespace linkdesk::vsthost {
namespace {

constexpr int kHelperSocketDescriptor = 3;

}  // namespace

THelper StartHelper(const std::string& what, const std::vector<std::string>& arguments,
                    const std::vector<TChildDescriptor>& kept) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
    throw std::runtime_error("cannot start " + what + ": " + SystemErrorText(errno));
  TProcessStart start;
  start.Arguments = arguments;
  start.Kept = {{ends[1], kHelperSocketDescriptor}};
  start.Kept.insert(start.Kept.end(), kept.begin(), kept.end());
  start.InputFromNull = true;
  start.OutputToNull = true;
  start.OwnProcessGroup = true;
  THelper helper;
  const int error = StartProcess(start, helper.Pid);
  // The child's end is closed here whether or not the start worked, so the helper holds the only
  // copy and our end sees the stream end when it exits.
  close(ends[1]);
  if (error != 0) {
    close(ends[0]);
    throw std::runtime_error("cannot start " + what + " " + arguments.front() + ": " +
                             SystemErrorText(error));
  }
  helper.Socket = ends[0];
  return helper;
}

}  // namespace linkdesk::vsthost
