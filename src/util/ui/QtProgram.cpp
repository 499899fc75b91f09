/*
 * Sets up the application object, the UI dispatcher and the Qt message-box handler around a
 * program's run function. It turns exceptions that escape an event handler or the run function
 * into an error box.
 */
#include "util/ui/QtProgram.h"

#include <exception>
#include <stdexcept>

#include "util/MessageBox.h"
#include "util/ui/QtMessageBox.h"

namespace linkdesk {

TLinkdeskApplication::TLinkdeskApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TLinkdeskApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowUnhandledException();
    // Returning false reports the event as not handled and keeps the event loop running.
    return false;
  }
}

void ShowUnhandledException() {
  try {
    // Rethrows the exception being handled so that its type can be caught below; with no exception
    // active, the language calls std::terminate.
    throw;
  } catch (const std::exception& error) {
    MyMessageBox(error.what(), "Error", MB_ICONERROR);
  } catch (...) {
    MyMessageBox("Unknown exception", "Error", MB_ICONERROR);
  }
}

int RunQtProgram(int& argc, char** argv, bool showMessageBoxes,
                 const std::function<int(const TQtProgram&)>& run) {
  // The application object comes first: every module may need a message box.
  TLinkdeskApplication application(argc, argv);
  auto dispatcher = std::make_shared<QtUiDispatcher>();
  if (showMessageBoxes) SetMessageBoxHandler(MakeQtMessageBoxHandler(dispatcher));
  try {
    return run(TQtProgram{application, dispatcher});
  } catch (...) {
    dispatcher->Shutdown();
    ShowUnhandledException();
    return 1;
  }
}

}  // namespace linkdesk
