#pragma once
// The program's message-box handler: a QMessageBox on the UI thread, owned by the active window.
// From any other thread the box is queued to the UI thread through the dispatcher and -1 is
// returned at once; queued boxes are shown in the order they were queued.

#include <memory>

#include "util/MessageBox.h"
#include "util/UiDispatcher.h"

namespace linkdesk {

// Shows one box now; call on the UI thread. Returns the button that closed it (IDOK, IDCANCEL,
// IDYES, IDNO); a box closed without a button answers Cancel or No where it has one.
int ShowQtMessageBox(const std::string& text, const std::string& caption, unsigned flags);

// The handler to install with SetMessageBoxHandler.
MessageBoxHandler MakeQtMessageBoxHandler(std::shared_ptr<UiDispatcher> dispatcher);

}  // namespace linkdesk
