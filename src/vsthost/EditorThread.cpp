/*
 * Runs a plug-in editor's open call, idle calls and close call on one dedicated thread, each call
 * under the shared dispatch lock. The constructor blocks until the open call has returned. The
 * destructor sets the stop flag, wakes the thread and joins it, so the close call has finished
 * when it returns.
 */
#include "vsthost/EditorThread.h"

#include <chrono>

namespace linkdesk::vsthost {
namespace {

// Editors redraw and take their X11 events in the idle call; about 30 per second.
constexpr std::chrono::milliseconds kIdleInterval{33};

}  // namespace

TEditorThread::TEditorThread(TPluginModule& module, std::mutex& dispatchMutex, uintptr_t window)
    : module_(module), dispatchMutex_(dispatchMutex) {
  thread_ = std::thread([this, window] { Run(window); });
  std::unique_lock<std::mutex> lock(stateMutex_);
  stateChanged_.wait(lock, [this] { return opened_; });
}

TEditorThread::~TEditorThread() {
  {
    std::lock_guard<std::mutex> lock(stateMutex_);
    stopRequested_ = true;
  }
  stateChanged_.notify_all();
  thread_.join();
}

void TEditorThread::Run(uintptr_t window) {
  {
    std::lock_guard<std::mutex> dispatch(dispatchMutex_);
    module_.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(window));
  }
  std::unique_lock<std::mutex> lock(stateMutex_);
  opened_ = true;
  stateChanged_.notify_all();
  while (!stateChanged_.wait_for(lock, kIdleInterval, [this] { return stopRequested_; })) {
    // The state lock is released around each idle call so that the destructor can set the stop
    // flag meanwhile.
    lock.unlock();
    {
      std::lock_guard<std::mutex> dispatch(dispatchMutex_);
      module_.Dispatch(effEditIdle);
    }
    lock.lock();
  }
  lock.unlock();
  std::lock_guard<std::mutex> dispatch(dispatchMutex_);
  module_.Dispatch(effEditClose);
}

}  // namespace linkdesk::vsthost
