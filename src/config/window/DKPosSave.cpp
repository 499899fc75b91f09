#include "config/window/DKPosSave.h"

#include <QWidget>
#include <exception>

#include "config/IniFile.h"
#include "config/window/WindowPlace.h"

namespace linkdesk {

void TDKPosSave::RestorePos() {
  TWindowPlace current;
  current.X = form_->x();
  current.Y = form_->y();
  current.W = form_->width();
  current.H = form_->height();
  const TIniFile ini(IniFileName);
  const TWindowPlace place = ReadWindowPlace(ini, Key, current);

  if (place.Maximized()) {
    // Placed first so that the window maximises on the monitor it was maximised on.
    form_->move(place.X, place.Y);
    form_->setWindowState((form_->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
  } else {
    form_->setWindowState(form_->windowState() &
                          ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    form_->move(place.X, place.Y);
    form_->resize(place.W, place.H);
  }
  CanWrite = true;
}

void TDKPosSave::SavePos() {
  if (!CanWrite || IniFileName.empty()) return;
  TWindowPlace place;
  place.X = form_->x();
  place.Y = form_->y();
  place.W = form_->width();
  place.H = form_->height();
  place.S = form_->isMaximized() ? 1 : 0;
  try {
    TIniFile ini(IniFileName);
    WriteWindowPlace(ini, Key, place);
  } catch (const std::exception&) {
    // Deliberately ignored: see the header.
  }
}

}  // namespace linkdesk
