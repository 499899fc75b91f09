#pragma once
// Ends the program the normal way when the system or the user asks it to stop from outside the
// windows (the session ends, the run script or the terminal stops it): every window is closed, so
// the configuration is saved as after a click on the close buttons. A modal window (the effects
// window, say) is closed too: left open, its own event loop would keep the program running
// without its main window.
//
// On Linux that is SIGTERM or SIGINT; on Windows the end of the session (WM_ENDSESSION) and the
// console's Ctrl+C, Ctrl+Break and close.
//
// On Windows the system ends the process as soon as it has answered, so the program never gets
// back from its event loop to what it does on the way out: finish runs right after the windows
// have closed, for that. On Linux the program goes on to its normal end, and finish is not called.
//
// Threading: construct on the UI thread after the application object; one object per process.

#include <functional>
#include <memory>

namespace linkdesk {

class TQuitOnSignal {
 public:
  explicit TQuitOnSignal(std::function<void()> finish = {});
  ~TQuitOnSignal();
  TQuitOnSignal(const TQuitOnSignal&) = delete;
  TQuitOnSignal& operator=(const TQuitOnSignal&) = delete;

 private:
  struct Listener;
  std::unique_ptr<Listener> listener_;
};

}  // namespace linkdesk
