#pragma once
// A UI-thread dispatcher for core tests: the thread that creates it is the "UI thread" and runs
// the queued tasks when it pumps. Shutdown behaves like the program after its main window is
// gone: queued and later tasks are dropped, RunAndWait returns false.
//
// Threading: RunAndWait and Post from any thread; Pump*, Shutdown from the creating thread.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "util/UiDispatcher.h"

namespace linkdesk::test {

class TestDispatcher : public UiDispatcher {
 public:
  TestDispatcher();
  ~TestDispatcher() override;

  bool RunAndWait(std::function<void()> task) override;
  void Post(std::function<void()> task) override;
  bool IsUiThread() const override;

  // Runs tasks as they arrive until done() holds; false when it still doesn't after limit
  // (a guard against a hanging test, not a time measurement).
  bool PumpUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(30));

  // Drops every queued task and every later one.
  void Shutdown();

 private:
  struct Entry;
  std::thread::id ui_thread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::shared_ptr<Entry>> queue_;
  bool shut_down_ = false;
};

}  // namespace linkdesk::test
