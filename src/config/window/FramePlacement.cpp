#include "config/window/FramePlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace linkdesk {
namespace {

// A title bar's height before the window manager has framed the window and said its own.
constexpr int kUsualTitleBarHeight = 24;

TScreenRect ToScreenRect(const QRect& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QMargins FrameMargins(const QWidget* form) {
  const QWindow* window = form->windowHandle();
  return window != nullptr ? window->frameMargins() : QMargins();
}

}  // namespace

std::vector<TScreenRect> ScreenWorkAreas() {
  std::vector<TScreenRect> areas;
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary != nullptr) areas.push_back(ToScreenRect(primary->availableGeometry()));
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen != primary) areas.push_back(ToScreenRect(screen->availableGeometry()));
  }
  return areas;
}

void MoveFrameTo(QWidget* form, QPoint place) {
  form->move(place);
  // A window not created yet takes move() as its frame's place by itself.
  QWindow* window = form->windowHandle();
  if (window == nullptr) return;
  // Qt's window may still have its first size, not the widget's (a layout sized the widget):
  // showing it would then set the geometry again, as the inside's place.
  window->resize(form->size());
  window->setFramePosition(place);
}

TScreenRect FrameAt(const QWidget* form, QPoint place) {
  const QMargins margins = FrameMargins(form);
  return {place.x(), place.y(), form->width() + margins.left() + margins.right(),
          form->height() + margins.top() + margins.bottom()};
}

QPoint ReachablePlace(const QWidget* form, QPoint place) {
  const int titleBar = FrameMargins(form).top();
  const TScreenRect frame = FrameWithinReach(
      FrameAt(form, place), titleBar > 0 ? titleBar : kUsualTitleBarHeight, ScreenWorkAreas());
  return {frame.X, frame.Y};
}

QPoint CentredPlace(const QWidget* form) {
  const std::vector<TScreenRect> screens = ScreenWorkAreas();
  if (screens.empty()) return form->pos();
  const TScreenRect frame = CentredOn(FrameAt(form, form->pos()), screens.front());
  return {frame.X, frame.Y};
}

}  // namespace linkdesk
