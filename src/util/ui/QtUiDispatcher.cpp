#include "util/ui/QtUiDispatcher.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <condition_variable>
#include <memory>

namespace linkdesk {
namespace {

// Completion of one RunAndWait. The queued functor holds a Signal; when the functor is destroyed,
// whether it ran or the event loop discarded it, the waiting worker is released.
struct Completion {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  bool ran = false;
};

class Signal {
 public:
  explicit Signal(std::shared_ptr<Completion> completion) : completion_(std::move(completion)) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() {
    std::lock_guard lock(completion_->mutex);
    completion_->finished = true;
    completion_->done.notify_all();
  }
  void MarkRan() {
    std::lock_guard lock(completion_->mutex);
    completion_->ran = true;
  }

 private:
  std::shared_ptr<Completion> completion_;
};

}  // namespace

QtUiDispatcher::QtUiDispatcher() : uiThread_(std::this_thread::get_id()) {}

bool QtUiDispatcher::IsUiThread() const { return std::this_thread::get_id() == uiThread_; }

bool QtUiDispatcher::IsShutDown() const {
  std::lock_guard lock(mutex_);
  return shutdown_;
}

void QtUiDispatcher::Shutdown() {
  std::lock_guard lock(mutex_);
  shutdown_ = true;
}

bool QtUiDispatcher::Queue(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  if (shutdown_ || QCoreApplication::instance() == nullptr) return false;
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
  return true;
}

bool QtUiDispatcher::RunAndWait(std::function<void()> task) {
  auto completion = std::make_shared<Completion>();
  auto signal = std::make_shared<Signal>(completion);
  const bool queued = Queue([this, signal, task = std::move(task)] {
    if (IsShutDown()) return;
    task();
    signal->MarkRan();
  });
  signal.reset();  // from now on only the queued functor keeps it alive
  if (!queued) return false;
  std::unique_lock lock(completion->mutex);
  completion->done.wait(lock, [&] { return completion->finished; });
  return completion->ran;
}

void QtUiDispatcher::Post(std::function<void()> task) {
  Queue([this, task = std::move(task)] {
    if (!IsShutDown()) task();
  });
}

}  // namespace linkdesk
