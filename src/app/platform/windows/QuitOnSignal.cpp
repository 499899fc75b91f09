#include "app/QuitOnSignal.h"

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QMetaObject>
#include <functional>

namespace linkdesk {
namespace {

// What the console's handler runs; set while a TQuitOnSignal lives. A call the handler queued
// just before the object went finds it empty.
std::function<void()> closeAndFinish;

void CloseAndFinish() {
  if (closeAndFinish) closeAndFinish();
}

// Runs on a thread of its own that the system starts. The process ends when the handler returns
// from a close, log-off or shut-down event, so it waits until the windows are closed.
BOOL WINAPI OnConsoleControl(DWORD /*event*/) {
  QMetaObject::invokeMethod(qApp, &CloseAndFinish, Qt::BlockingQueuedConnection);
  return TRUE;
}

}  // namespace

// The session's end arrives at every top-level window; the process may be ended as soon as the
// first of them has answered, so the windows are closed (and the configuration saved) then and
// there. Qt's own handling of the message (quit) follows.
struct TQuitOnSignal::Listener : QAbstractNativeEventFilter {
  bool closed = false;

  bool nativeEventFilter(const QByteArray& /*eventType*/, void* message,
                         qintptr* /*result*/) override {
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_ENDSESSION && msg->wParam && !closed) {
      closed = true;
      closeAndFinish();
    }
    return false;
  }
};

TQuitOnSignal::TQuitOnSignal(std::function<void()> finish)
    : listener_(std::make_unique<Listener>()) {
  closeAndFinish = [finish = std::move(finish)] {
    QApplication::closeAllWindows();
    if (finish) finish();
  };
  qApp->installNativeEventFilter(listener_.get());
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

TQuitOnSignal::~TQuitOnSignal() {
  SetConsoleCtrlHandler(OnConsoleControl, FALSE);
  qApp->removeNativeEventFilter(listener_.get());
  closeAndFinish = nullptr;
}

}  // namespace linkdesk
