#pragma once
// Probing plug-in files in helper processes (vst-probe).
//
// A helper that dies while it probes gives the file a fault naming the signal or exit code (one
// killed from outside, by SIGKILL, a fault that is not Lasting); a file that takes longer than the
// hang limit gives a fault that is not Lasting and its helper is killed. Helpers are started
// without a shell and hold only the socket and /dev/null.
//
// A helper is used by one thread at a time; several helpers may probe at once.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "vsthost/LineSocket.h"
#include "vsthost/ProbeResult.h"

namespace linkdesk::vsthost {

struct TProbeSettings {
  std::string HelperPath;  // the vst-probe program
  std::chrono::milliseconds HangLimit{30000};
};

// One running vst-probe process and our end of its socket. It takes one file after another
// until one ends it (a crash, a time-out, a cancel), which Ended then tells.
class TProbeHelper {
 public:
  // Throws TVstHelperFailure (VstLibraryApi.h), naming the helper's path, when the helper cannot
  // start or does not say it is ready within readyLimit: then no file can be probed, and none is
  // to blame.
  TProbeHelper(const std::string& helperPath, std::chrono::milliseconds readyLimit);
  // Closes the socket; a helper that does not end by itself soon is killed. Reaps it.
  ~TProbeHelper();
  TProbeHelper(const TProbeHelper&) = delete;
  TProbeHelper& operator=(const TProbeHelper&) = delete;

  // What the file at path is. stillWanted is asked a few times a second while the probe runs;
  // once it answers false the helper is killed and the result is nothing.
  std::optional<TProbeResult> Ask(const std::string& path, std::chrono::milliseconds hangLimit,
                                  const std::function<bool()>& stillWanted);
  // True once the helper has ended: it takes no further file.
  bool Ended() const { return reaped_; }

 private:
  using Clock = std::chrono::steady_clock;

  // Waits for the helper's end until deadline, then kills it. Returns the wait status.
  int Reap(Clock::time_point deadline);
  int Kill();

  pid_t pid_ = -1;
  int pidFd_ = -1;   // the helper's process descriptor, readable once it has ended
  int socket_ = -1;  // our end of the helper's socket
  bool reaped_ = false;
  TLineSocket lines_{-1};  // reads socket_
};

}  // namespace linkdesk::vsthost
