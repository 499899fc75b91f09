#pragma once
// The UI-thread dispatcher of the program, on the Qt event loop.
//
// Threading: construct on the UI thread after the QApplication exists. RunAndWait and Post may
// be called from any thread. Shutdown is called on the UI thread before the main window goes
// away; from then on no task runs any more, and workers blocked in RunAndWait return false as
// soon as their queued task is reached or discarded. Shutdown must also come before the
// QApplication is destroyed, so no task is ever queued to a dead application.

#include <mutex>
#include <thread>

#include "util/UiDispatcher.h"

namespace linkdesk {

class QtUiDispatcher : public UiDispatcher {
 public:
  QtUiDispatcher();

  bool RunAndWait(std::function<void()> task) override;
  void Post(std::function<void()> task) override;
  bool IsUiThread() const override;

  void Shutdown();

 private:
  // Queues fn to the application's event loop unless shut down; false when not queued.
  bool Queue(std::function<void()> fn);
  bool IsShutDown() const;

  mutable std::mutex mutex_;
  bool shutdown_ = false;
  std::thread::id uiThread_;
};

}  // namespace linkdesk
