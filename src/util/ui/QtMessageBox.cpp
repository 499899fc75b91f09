#include "util/ui/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace linkdesk {

int ShowQtMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  if ((flags & 0xF0) == MB_ICONERROR) icon = QMessageBox::Critical;
  if ((flags & 0xF0) == MB_ICONWARNING) icon = QMessageBox::Warning;
  QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
  return 1;  // the one OK button
}

MessageBoxHandler MakeQtMessageBoxHandler(std::shared_ptr<UiDispatcher> dispatcher) {
  return [dispatcher](const std::string& text, const std::string& caption, unsigned flags) {
    if (dispatcher->IsUiThread()) return ShowQtMessageBox(text, caption, flags);
    dispatcher->Post([text, caption, flags] { ShowQtMessageBox(text, caption, flags); });
    return -1;
  };
}

}  // namespace linkdesk
