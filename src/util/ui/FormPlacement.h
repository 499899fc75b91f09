#pragma once
// Keeps a window reachable: a window that no monitor shows any part of is centred on the primary
// screen. UI thread only.

class QWidget;

namespace linkdesk {

// When no screen intersects form's frame, moves form so that its frame is centred on the
// primary screen: left = (screen width - frame width) / 2 and top = (screen height - frame
// height) / 2 by integer division, from the screen's own origin. Size stays; otherwise nothing
// changes.
void CenterFormIfOffscreen(QWidget* form);

}  // namespace linkdesk
