#pragma once
// The font of the program's windows: Segoe UI at 9 points where that family is installed,
// otherwise the desktop's user-interface font. UI thread only.

class QFont;
class QWidget;

namespace linkdesk {

QFont FormFont();
// Gives form the form font (its children inherit it).
void ApplyFormFont(QWidget* form);

}  // namespace linkdesk
