/*
 * Queues tasks as shared entries guarded by one mutex and condition variable. Post and RunAndWait
 * append entries; PumpUntil, on the UI thread, pops each entry, runs it outside the lock, then
 * marks it finished and wakes waiters. RunAndWait blocks until its entry is finished. Shutdown
 * marks queued entries finished without running them, so blocked callers return false instead of
 * hanging.
 */
#include "support/TestDispatcher.h"

namespace linkdesk::test {

struct TestDispatcher::Entry {
  std::function<void()> task;
  bool finished = false;  // ran, or dropped
  bool ran = false;
};

TestDispatcher::TestDispatcher() : ui_thread_(std::this_thread::get_id()) {}

TestDispatcher::~TestDispatcher() { Shutdown(); }

bool TestDispatcher::RunAndWait(std::function<void()> task) {
  auto entry = std::make_shared<Entry>();
  entry->task = std::move(task);
  std::unique_lock lock(mutex_);
  if (shut_down_) return false;
  queue_.push_back(entry);
  changed_.notify_all();
  changed_.wait(lock, [&] { return entry->finished; });
  return entry->ran;
}

void TestDispatcher::Post(std::function<void()> task) {
  auto entry = std::make_shared<Entry>();
  entry->task = std::move(task);
  std::lock_guard lock(mutex_);
  if (shut_down_) return;
  queue_.push_back(entry);
  changed_.notify_all();
}

bool TestDispatcher::IsUiThread() const { return std::this_thread::get_id() == ui_thread_; }

bool TestDispatcher::PumpUntil(const std::function<bool()>& done,
                               std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    std::shared_ptr<Entry> entry;
    {
      std::unique_lock lock(mutex_);
      // At the deadline the result is done() as it stands then, so a condition met by another
      // thread in the meantime still counts.
      if (!changed_.wait_until(lock, deadline, [&] { return !queue_.empty(); })) return done();
      entry = queue_.front();
      queue_.pop_front();
    }
    // Runs without the lock, so the task can itself Post more work without blocking on mutex_.
    entry->task();
    std::lock_guard lock(mutex_);
    entry->ran = true;
    entry->finished = true;
    changed_.notify_all();
  }
}

void TestDispatcher::Shutdown() {
  std::lock_guard lock(mutex_);
  shut_down_ = true;
  for (auto& entry : queue_) entry->finished = true;
  queue_.clear();
  changed_.notify_all();
}

}  // namespace linkdesk::test
