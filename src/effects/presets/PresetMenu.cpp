/*
 * Adds the entries in menu order (Load, Save..., Delete) and returns references to the two
 * submenus the popup owns.
 */
#include "effects/presets/PresetMenu.h"

#include <utility>

namespace linkdesk {

TPresetSubmenus FillPresetPopup(TPresetMenu& popup, std::function<void()> onSave) {
  TPresetMenu& load = popup.AddSubmenu("Load");
  popup.AddItem("Save...", true, std::move(onSave));
  TPresetMenu& del = popup.AddSubmenu("Delete");
  return {load, del};
}

}  // namespace linkdesk
