/*
 * Each mouse handler lets TDKTrackBar handle the event first, then passes it to the matching
 * callback through Raise, which skips unset callbacks.
 */
#include "effects/ui/TBar.h"

namespace linkdesk {

namespace {

void Raise(const TTBar::TMouseHandler& handler, TTBar& sender, const QMouseEvent& event) {
  if (handler) handler(sender, event);
}

}  // namespace

TTBar::TTBar(Qt::Orientation orientation, QWidget* parent) : TDKTrackBar(orientation, parent) {}

void TTBar::mousePressEvent(QMouseEvent* event) {
  TDKTrackBar::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) Raise(OnMouseDown, *this, *event);
  // The right button is reported on press only; its release raises nothing.
  if (event->button() == Qt::RightButton) Raise(OnMouseRight, *this, *event);
}

void TTBar::mouseReleaseEvent(QMouseEvent* event) {
  TDKTrackBar::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) Raise(OnMouseUp, *this, *event);
}

void TTBar::mouseMoveEvent(QMouseEvent* event) {
  TDKTrackBar::mouseMoveEvent(event);
  // Raised for every move, whether or not a button is held.
  Raise(OnMouseMove, *this, *event);
}

}  // namespace linkdesk
