#pragma once
// A plug-in's editor opened inside a window of the program, kept alive by idle calls from a
// thread of its own (the editor's whole life runs on that thread: X11 editors expect one thread).
//
// The dispatcher calls take the instance's dispatch lock, so they never run at the same time as
// the instance's other dispatcher calls. The destructor closes the editor and joins the thread.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "vsthost/PluginModule.h"

namespace linkdesk::vsthost {

class TEditorThread {
 public:
  // Opens the editor of module inside the X11 window with the id window; returns once it is open.
  TEditorThread(TPluginModule& module, std::mutex& dispatchMutex, uintptr_t window);
  ~TEditorThread();
  TEditorThread(const TEditorThread&) = delete;
  TEditorThread& operator=(const TEditorThread&) = delete;

 private:
  void Run(uintptr_t window);

  TPluginModule& module_;
  std::mutex& dispatchMutex_;
  std::mutex stateMutex_;
  std::condition_variable stateChanged_;
  bool opened_ = false;
  bool stopRequested_ = false;
  std::thread thread_;
};

}  // namespace linkdesk::vsthost
