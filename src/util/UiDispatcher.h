#pragma once
// The UI-thread seam. Request threads hand their results to the UI thread through it; the GUI
// installs a Qt implementation, core tests use a queue they pump themselves.

#include <functional>

namespace linkdesk {

class UiDispatcher {
 public:
  virtual ~UiDispatcher() = default;

  // Runs task on the UI thread and blocks until it has run. Returns false when the task was
  // dropped because the dispatcher was shut down (the main window is gone); it then never runs.
  // Called from worker threads only.
  virtual bool RunAndWait(std::function<void()> task) = 0;

  // Queues task to run on the UI thread later; returns at once. Dropped after shut-down.
  virtual void Post(std::function<void()> task) = 0;

  // True on the thread that runs the tasks.
  virtual bool IsUiThread() const = 0;
};

}  // namespace linkdesk
