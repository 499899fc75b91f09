#pragma once
// Keeps the "Load" and "Delete" menus of an effect window in step with the preset files in one
// folder. Each entry is captioned with a preset's name; choosing a "Load" entry hands its file
// name to the window, choosing a "Delete" entry deletes the file (a failure is shown in a
// message box) and rebuilds both menus.
//
// Each entry is bound to its file, whatever its name holds; a '&' of a name is shown as itself
// (doubled in the caption, which would otherwise mark an access key).
//
// Main thread only. The menus are not owned and must outlive the manager; their entries call
// into the manager, so the window releases the manager only when they can no longer be chosen.

#include <functional>
#include <string>
#include <vector>

#include "effects/presets/PresetMenu.h"

namespace linkdesk {

class TPresetManager {
 public:
  // Receives the full file name of the preset chosen in the "Load" menu.
  using TLoadPresetHandler = std::function<void(const std::string& fileName)>;

  // presetFolder gets a trailing "/" when it lacks one; presetExt is the extension without its dot
  // ("eqp", "cmp"). The menus stay as they are until UpdateMenus.
  TPresetManager(std::string presetFolder, TPresetMenu& loadMenu, TPresetMenu& delMenu,
                 TLoadPresetHandler onLoadPreset, std::string presetExt);

  // Rebuilds both menus from the folder: one entry per preset file in the order the file system
  // lists them, or one disabled "(no presets)" entry in each.
  void UpdateMenus();

  // Full paths of the regular files in presetFolder (not its subfolders) whose names end in
  // "." + presetExt (letter case as given), in the file system's order; empty when the folder
  // is missing or cannot be read.
  static std::vector<std::string> GetPresetList(const std::string& presetFolder,
                                                const std::string& presetExt);

  // The folder, ending in "/".
  const std::string& PresetFolder() const { return FPresetFolder; }

 private:
  // By value: rebuilding the menus destroys the entry that holds the file name.
  void LoadEntryChosen(std::string fileName);
  void DeleteEntryChosen(std::string fileName);

  std::string FPresetFolder;
  std::string FPresetExt;
  TPresetMenu& FLoadMenu;
  TPresetMenu& FDelMenu;
  TLoadPresetHandler FOnLoadPreset;
};

}  // namespace linkdesk
