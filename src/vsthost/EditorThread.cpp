#include "vsthost/EditorThread.h"

#include <chrono>

namespace linkdesk::vsthost {
namespace {

// Editors redraw and take their X11 events in the idle call; about 30 per second.
constexpr std::chrono::milliseconds kIdleInterval{33};

}  // namespace

TEditorThread::TEditorThread(TPluginModule& Module, std::mutex& DispatchLock, uintptr_t Window)
    : FModule(Module), FDispatchLock(DispatchLock) {
  FThread = std::thread([this, Window] { Run(Window); });
  std::unique_lock<std::mutex> lock(FStateLock);
  FChanged.wait(lock, [this] { return FOpened; });
}

TEditorThread::~TEditorThread() {
  {
    std::lock_guard<std::mutex> lock(FStateLock);
    FStop = true;
  }
  FChanged.notify_all();
  FThread.join();
}

void TEditorThread::Run(uintptr_t Window) {
  {
    std::lock_guard<std::mutex> dispatch(FDispatchLock);
    FModule.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(Window));
  }
  std::unique_lock<std::mutex> lock(FStateLock);
  FOpened = true;
  FChanged.notify_all();
  while (!FChanged.wait_for(lock, kIdleInterval, [this] { return FStop; })) {
    lock.unlock();
    {
      std::lock_guard<std::mutex> dispatch(FDispatchLock);
      FModule.Dispatch(effEditIdle);
    }
    lock.lock();
  }
  lock.unlock();
  std::lock_guard<std::mutex> dispatch(FDispatchLock);
  FModule.Dispatch(effEditClose);
}

}  // namespace linkdesk::vsthost
