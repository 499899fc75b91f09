#pragma once
// TPresetMenu over a QMenu. Entries and submenus that Clear removes are deleted later by the
// event loop, not at once, because Clear may run inside the handler of one of them.
//
// UI thread only. The QMenu is not owned and must outlive this object.

#include <QMenu>
#include <memory>
#include <vector>

#include "effects/presets/PresetMenu.h"

namespace linkdesk {

class TQtPresetMenu : public TPresetMenu {
 public:
  explicit TQtPresetMenu(QMenu& menu) : FMenu(menu) {}

  void Clear() override;
  void AddItem(const std::string& caption, bool enabled, std::function<void()> onClick) override;
  TPresetMenu& AddSubmenu(const std::string& caption) override;

  QMenu& Menu() const { return FMenu; }

 private:
  QMenu& FMenu;
  std::vector<std::unique_ptr<TQtPresetMenu>> FSubmenus;
};

}  // namespace linkdesk
