#pragma once
// The menus of the equaliser's and compressor's "Preset" button, as the preset commands see
// them. The effect windows implement TPresetMenu over their own menus, tests over a list.
//
// Captions mark an access key with '&', as menu captions do. Entries call back into the preset
// manager, and choosing a "Delete" entry rebuilds the very menu it belongs to: an implementation
// must keep an entry's handler alive until the handler has returned (with Qt, delete replaced
// actions later, not inside their own signal).
//
// Main thread only.

#include <functional>
#include <string>

namespace linkdesk {

class TPresetMenu {
 public:
  virtual ~TPresetMenu() = default;

  // Removes every entry and submenu.
  virtual void Clear() = 0;
  // Appends an entry; onClick runs when the user chooses it (a disabled entry has none).
  virtual void AddItem(const std::string& caption, bool enabled, std::function<void()> onClick) = 0;
  // Appends a submenu and returns it; it belongs to this menu and lives until Clear.
  virtual TPresetMenu& AddSubmenu(const std::string& caption) = 0;
};

struct TPresetSubmenus {
  TPresetMenu& Load;
  TPresetMenu& Delete;
};

// Fills the empty popup of the "Preset" button: a "Load" submenu, "Save..." running onSave, a
// "Delete" submenu. The two submenus are for the window's TPresetManager.
TPresetSubmenus FillPresetPopup(TPresetMenu& popup, std::function<void()> onSave);

}  // namespace linkdesk
