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
// Threading: construct on the UI thread after the application object; one object per process.

#include <memory>

namespace linkdesk {

class TQuitOnSignal {
 public:
  TQuitOnSignal();
  ~TQuitOnSignal();
  TQuitOnSignal(const TQuitOnSignal&) = delete;
  TQuitOnSignal& operator=(const TQuitOnSignal&) = delete;

 private:
  struct Listener;
  std::unique_ptr<Listener> listener_;
};

}  // namespace linkdesk
