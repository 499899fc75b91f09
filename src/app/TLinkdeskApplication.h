#pragma once
// The program's application object. An exception that no handler caught and that reaches the
// event loop is shown in a message box with its text, and the program goes on, instead of
// ending without a word.
//
// Threading: UI thread only, like every QApplication.

#include <QApplication>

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

}  // namespace linkdesk
