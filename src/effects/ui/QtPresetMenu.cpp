/*
 * Adapts the preset menu interface to a QMenu. Items become QActions whose triggered signal runs
 * the callback, and each submenu is wrapped in its own TQtPresetMenu held in FSubmenus.
 */
#include "effects/ui/QtPresetMenu.h"

#include <QAction>

namespace linkdesk {

void TQtPresetMenu::Clear() {
  for (QAction* action : FMenu.actions()) {
    FMenu.removeAction(action);
    if (QMenu* submenu = action->menu()) submenu->deleteLater();
    // Actions whose parent is not this menu, such as a submenu's own action, are only removed, not
    // deleted.
    if (action->parent() == &FMenu) action->deleteLater();
  }
  FSubmenus.clear();
}

void TQtPresetMenu::AddItem(const std::string& caption, bool enabled,
                            std::function<void()> onClick) {
  QAction* action = FMenu.addAction(QString::fromStdString(caption));
  action->setEnabled(enabled);
  // Tied to the action's lifetime; a null callback leaves the item doing nothing.
  if (onClick) QObject::connect(action, &QAction::triggered, action, [onClick] { onClick(); });
}

TPresetMenu& TQtPresetMenu::AddSubmenu(const std::string& caption) {
  QMenu* submenu = FMenu.addMenu(QString::fromStdString(caption));
  // unique_ptr keeps the returned reference valid when the vector grows, until the next Clear.
  FSubmenus.push_back(std::make_unique<TQtPresetMenu>(*submenu));
  return *FSubmenus.back();
}

}  // namespace linkdesk
