/*
 * Routes message boxes to one handler shared by the whole process, guarded by a mutex. Each call
 * copies the handler under the lock and calls it after the lock is released.
 */
#include "util/MessageBox.h"

#include <iostream>
#include <mutex>

namespace linkdesk {
namespace {

// Function-local statics are built on first use, so MyMessageBox works even when called during
// static initialisation.
std::mutex& HandlerMutex() {
  static std::mutex mutex;
  return mutex;
}

MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}

}  // namespace

int MyMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  MessageBoxHandler handler;
  {
    std::lock_guard lock(HandlerMutex());
    // Calling the copy outside the lock lets a handler block, or install another handler, without
    // deadlocking on the mutex.
    handler = Handler();
  }
  if (handler) return handler(text, caption, flags);
  std::cerr << (caption.empty() ? std::string("Message") : caption) << ": " << text << '\n';
  return -1;
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  std::lock_guard lock(HandlerMutex());
  MessageBoxHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

}  // namespace linkdesk
