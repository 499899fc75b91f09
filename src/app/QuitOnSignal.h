#pragma once
// Ends the program the normal way when it is asked to stop by SIGTERM or SIGINT (log-out, the
// run script, Ctrl+C in a terminal): the main window is closed, so the configuration is saved
// as after a click on its close button.
//
// Threading: construct on the UI thread after the application object; one object per process.
// The signal handler only writes one byte to a pipe; the UI thread does the rest.

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace linkdesk {

class TQuitOnSignal : public QObject {
  Q_OBJECT

 public:
  // quit runs on the UI thread once per received signal.
  explicit TQuitOnSignal(std::function<void()> quit);
  ~TQuitOnSignal() override;
  TQuitOnSignal(const TQuitOnSignal&) = delete;
  TQuitOnSignal& operator=(const TQuitOnSignal&) = delete;

 private:
  void SignalArrived();

  std::function<void()> quit_;
  int fds_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace linkdesk
