/*
 * Wraps every event delivery in a try block, so an exception escaping a handler is shown in an
 * error box and the event counts as not handled.
 */
#include "app/TLinkdeskApplication.h"

#include <exception>
#include <stdexcept>

#include "util/MessageBox.h"

namespace linkdesk {

TLinkdeskApplication::TLinkdeskApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TLinkdeskApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowUnhandledException();
    return false;
  }
}

void ShowUnhandledException() {
  try {
    // Rethrows the active exception so the catches below can choose the message by its type.
    throw;
  } catch (const std::exception& error) {
    MyMessageBox(error.what(), "Error", MB_ICONERROR);
  } catch (...) {
    MyMessageBox("Unknown exception", "Error", MB_ICONERROR);
  }
}

}  // namespace linkdesk
