#pragma once
// TPresetButton: the "Preset" button of the equaliser and compressor windows, with a down arrow
// on its right. A click opens its menu pmPreset ("Load", "Save...", "Delete") just below the
// button, left edges aligned, unless the click comes within 100 ms after the menu closed: that
// click is the one that closed the menu on the button.
//
// The window creates the preset manager when it is shown (CreatePresetManager, which builds the
// menus at once) and releases it when it closes (ReleasePresetManager).
//
// UI thread only.

#include <QMenu>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>

#include "effects/presets/MenuReopenGuard.h"
#include "effects/presets/PresetManager.h"
#include "effects/ui/QtPresetMenu.h"

namespace linkdesk {

class TPresetButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TPresetButton(QWidget* parent);

  // Fills the menu: "Load" and "Delete" from the folder's files with extension presetExt (see
  // TPresetManager), "Save..." running onSave.
  void CreatePresetManager(const std::string& presetFolder, const std::string& presetExt,
                           TPresetManager::TLoadPresetHandler onLoadPreset,
                           std::function<void()> onSave);
  void ReleasePresetManager();
  // The manager while the window is shown, else nullptr.
  TPresetManager* PresetManager() const { return FPresetManager.get(); }

  QMenu* pmPreset;

 private:
  void btPresetClick();

  TQtPresetMenu FPopup;
  TMenuReopenGuard FReopenGuard;
  // Last, so it goes first: the menu's entries call into it.
  std::unique_ptr<TPresetManager> FPresetManager;
};

}  // namespace linkdesk
