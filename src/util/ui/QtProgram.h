#pragma once
// The frame both Qt programs run in: the application object, the UI-thread dispatcher and the
// message box handler on it, and a last catch for exceptions. An exception that no handler caught
// is shown in a message box with its text instead of ending the program without a word: one
// that reaches the event loop lets the program go on, one that ends start-up ends it with 1.
//
// Threading: UI thread only, like every QApplication.

#include <QApplication>
#include <functional>
#include <memory>

#include "util/ui/QtUiDispatcher.h"

namespace linkdesk {

class TLinkdeskApplication : public QApplication {
  Q_OBJECT

 public:
  TLinkdeskApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the exception being handled in a message box (caption "Error", error icon). Call inside
// a catch block.
void ShowUnhandledException();

struct TQtProgram {
  TLinkdeskApplication& Application;
  std::shared_ptr<QtUiDispatcher> Dispatcher;
};

// Creates the application object and the dispatcher, installs the Qt message box handler unless
// showMessageBoxes is false (messages then take the handler already set), and returns what run
// returns. An exception out of run stops the dispatcher, is shown, and gives exit code 1.
int RunQtProgram(int& argc, char** argv, bool showMessageBoxes,
                 const std::function<int(const TQtProgram&)>& run);

}  // namespace linkdesk
