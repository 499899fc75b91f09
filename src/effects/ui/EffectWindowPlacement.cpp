/*
 * Finds the effects' owner window from the id handed to InitPlugins, falling back to the active
 * window, and centres forms on it or on the primary screen.
 */
#include "effects/ui/EffectWindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "effects/plugins/PluginSetup.h"

namespace linkdesk {

QWidget* EffectsMainWindow() {
  if (const uintptr_t id = PluginsMainWindow(); id != 0) {
    if (QWidget* window = QWidget::find(static_cast<WId>(id))) return window;
  }
  return QApplication::activeWindow();
}

void CenterOnMainWindow(QWidget* form) {
  QRect area;
  // A form that is itself the active window is centred on the screen, not on itself.
  if (const QWidget* owner = EffectsMainWindow(); owner != nullptr && owner != form) {
    area = owner->frameGeometry();
  } else if (const QScreen* primary = QGuiApplication::primaryScreen()) {
    area = primary->geometry();
  } else {
    return;
  }
  const QRect frame = form->frameGeometry();
  form->move(area.x() + (area.width() - frame.width()) / 2,
             area.y() + (area.height() - frame.height()) / 2);
}

}  // namespace linkdesk
