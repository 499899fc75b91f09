#pragma once
// Ends the program the normal way when it is asked to stop by SIGTERM or SIGINT (log-out, the
// run script, Ctrl+C in a terminal): every window is closed, so the configuration is saved as
// after a click on the close buttons. A modal window (the effects window, say) is closed too:
// left open, its own event loop would keep the program running without its main window.
//
// Threading: construct on the UI thread after the application object; one object per process.
// The signal handler only writes one byte to a pipe; the UI thread does the rest.

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace linkdesk {

class TQuitOnSignal : public QObject {
  Q_OBJECT

 public:
  TQuitOnSignal();
  ~TQuitOnSignal() override;
  TQuitOnSignal(const TQuitOnSignal&) = delete;
  TQuitOnSignal& operator=(const TQuitOnSignal&) = delete;

 private:
  void SignalArrived();

  int fds_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace linkdesk
