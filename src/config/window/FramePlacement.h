#pragma once
// Placing a window's frame exactly, and within reach. UI thread only.
//
// Under an X11 window manager Qt takes a move() of a window it has already created as the place
// of the window's inside, and the manager puts the title bar above it: a place saved from
// QWidget::pos() (the frame's) and given back that way climbs by the title bar's height at each
// start. MoveFrameTo asks for the frame's place instead, which the manager honours (the
// window's gravity is then its north-west corner).

#include <QPoint>
#include <vector>

#include "config/window/WindowReach.h"

class QWidget;

namespace linkdesk {

// The work areas of the screens, primary first.
std::vector<TScreenRect> ScreenWorkAreas();

// Moves form so that its frame's top left is at place (form's size stays).
void MoveFrameTo(QWidget* form, QPoint place);

// The frame form would have at place: its size and, once the window manager has framed it, its
// frame; before, the frame is taken to be the window.
TScreenRect FrameAt(const QWidget* form, QPoint place);

// Where form's frame goes to be within reach when it is asked for at place (FrameWithinReach
// over the screens' work areas).
QPoint ReachablePlace(const QWidget* form, QPoint place);

// Where form's frame goes to be centred on the primary screen's work area.
QPoint CentredPlace(const QWidget* form);

}  // namespace linkdesk
