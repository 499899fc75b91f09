/*
 * Moves a form whose frame no screen geometry intersects to the centre of the primary screen, and
 * leaves it alone when any screen shows part of it or no primary screen exists.
 */
#include "util/ui/FormPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace linkdesk {

void CenterFormIfOffscreen(QWidget* form) {
  const QRect frame = form->frameGeometry();
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->geometry().intersects(frame)) return;
  }
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary == nullptr) return;
  const QRect area = primary->geometry();
  form->move(area.x() + (area.width() - frame.width()) / 2,
             area.y() + (area.height() - frame.height()) / 2);
}

}  // namespace linkdesk
