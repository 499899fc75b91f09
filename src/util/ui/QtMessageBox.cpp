/*
 * Maps Windows-style message-box flags onto a QMessageBox and its answer back onto Windows result
 * codes. The handler shows the box at once on the UI thread and posts it there from other threads.
 */
#include "util/ui/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace linkdesk {

int ShowQtMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // Bits 4 to 7 select the icon, bits 0 to 3 the buttons and bits 8 to 11 the default button; an
  // unknown value keeps no icon and a single OK button.
  switch (flags & 0xF0) {
    case MB_ICONERROR:
      icon = QMessageBox::Critical;
      break;
    case MB_ICONQUESTION:
      icon = QMessageBox::Question;
      break;
    case MB_ICONWARNING:
      icon = QMessageBox::Warning;
      break;
    case MB_ICONINFORMATION:
      icon = QMessageBox::Information;
      break;
    default:
      break;
  }
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  if ((flags & 0xF) == MB_OKCANCEL) buttons = QMessageBox::Ok | QMessageBox::Cancel;
  if ((flags & 0xF) == MB_YESNO) buttons = QMessageBox::Yes | QMessageBox::No;
  if ((flags & 0xF) == MB_YESNOCANCEL) {
    buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text), buttons,
                  QApplication::activeWindow());
  if ((flags & 0xF00) == MB_DEFBUTTON2) {
    // The second button is No in the Yes/No boxes and Cancel in the OK/Cancel box.
    box.setDefaultButton(buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Cancel);
  }
  switch (box.exec()) {
    case QMessageBox::Cancel:
      return IDCANCEL;
    case QMessageBox::Yes:
      return IDYES;
    case QMessageBox::No:
      return IDNO;
    default:
      return IDOK;
  }
}

MessageBoxHandler MakeQtMessageBoxHandler(std::shared_ptr<UiDispatcher> dispatcher) {
  return [dispatcher](const std::string& text, const std::string& caption, unsigned flags) {
    if (dispatcher->IsUiThread()) return ShowQtMessageBox(text, caption, flags);
    dispatcher->Post([text, caption, flags] { ShowQtMessageBox(text, caption, flags); });
    // -1 tells the caller the box was queued and no answer exists yet.
    return -1;
  };
}

}  // namespace linkdesk
