#pragma once
// Where the effects windows appear: centred on the main window, which is the window whose id the
// main window handed to InitPlugins (its winId()), or the active window when that id names no
// window (as in tests).
//
// UI thread only.

class QWidget;

namespace linkdesk {

// The main window as described above; nullptr when there is none.
QWidget* EffectsMainWindow();

// Moves form so that its frame is centred on the main window's frame; without a main window, on
// the primary screen. Size stays.
void CenterOnMainWindow(QWidget* form);

}  // namespace linkdesk
