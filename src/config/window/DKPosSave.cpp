#include "config/window/DKPosSave.h"

#include <QWidget>
#include <exception>

#include "config/IniFile.h"
#include "config/window/FramePlacement.h"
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
  const bool isNew = !ini.ValueExists(Key, "X");

  if (place.Maximized()) {
    // Placed first so that the window maximises on the monitor it was maximised on.
    MoveFrameTo(form_, ReachablePlace(form_, QPoint(place.X, place.Y)));
    form_->setWindowState((form_->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
  } else {
    form_->setWindowState(form_->windowState() &
                          ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    // Sized first: the reach and the centre depend on the size, and the frame's place is asked
    // for last, so that nothing after it turns it back into the inside's place.
    form_->resize(place.W, place.H);
    const QPoint saved(place.X, place.Y);
    MoveFrameTo(form_, isNew && CentreWhenNew ? CentredPlace(form_) : ReachablePlace(form_, saved));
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
