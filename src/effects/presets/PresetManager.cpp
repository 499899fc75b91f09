/*
 * Builds the Load and Delete menus from the preset files found in one folder. Each file gets one
 * entry in each menu, whose handler captures the file path by value. Load forwards the path to the
 * window's handler; Delete removes the file, reports a failure, then rebuilds both menus from the
 * folder.
 */
#include "effects/presets/PresetManager.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "settings/FileIo.h"
#include "util/MessageBox.h"
#include "util/SpecialFolders.h"
#include "util/Utf8Path.h"
#include "util/text/TextHelpers.h"

namespace linkdesk {
namespace {

// A menu caption that shows every '&' of name instead of taking it for an access key.
std::string CaptionShowingAmpersands(const std::string& name) {
  std::string caption;
  caption.reserve(name.size());
  for (const char c : name) {
    caption += c;
    // Doubling keeps the '&' visible: "Rock & Roll" becomes "Rock && Roll".
    if (c == '&') caption += '&';
  }
  return caption;
}

}  // namespace

TPresetManager::TPresetManager(std::string presetFolder, TPresetMenu& loadMenu,
                               TPresetMenu& delMenu, TLoadPresetHandler onLoadPreset,
                               std::string presetExt)
    : FPresetFolder(std::move(presetFolder)),
      FPresetExt(std::move(presetExt)),
      FLoadMenu(loadMenu),
      FDelMenu(delMenu),
      FOnLoadPreset(std::move(onLoadPreset)) {
  // The delimiter is added only when missing, so on Linux "a/b" and "a/b/" both become "a/b/"; an
  // empty folder is left as it is.
  if (!FPresetFolder.empty() && !FPresetFolder.ends_with(PathDelimiter())) {
    FPresetFolder += PathDelimiter();
  }
}

std::vector<std::string> TPresetManager::GetPresetList(const std::string& presetFolder,
                                                       const std::string& presetExt) {
  namespace fs = std::filesystem;
  const std::string suffix = "." + presetExt;
  std::vector<std::string> files;
  std::error_code error;
  // Iteration stops quietly at the first error, keeping the files found so far; a missing folder
  // gives an empty list.
  for (fs::directory_iterator it(Utf8Path(presetFolder), error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = PathUtf8(it->path().filename());
    std::error_code typeError;
    // An entry whose type cannot be read is skipped.
    if (name.ends_with(suffix) && it->is_regular_file(typeError)) {
      files.push_back(PathUtf8(it->path()));
    }
  }
  return files;
}

void TPresetManager::UpdateMenus() {
  FLoadMenu.Clear();
  FDelMenu.Clear();
  const std::vector<std::string> files = GetPresetList(FPresetFolder, FPresetExt);
  if (files.empty()) {
    FLoadMenu.AddItem("(no presets)", false, nullptr);
    FDelMenu.AddItem("(no presets)", false, nullptr);
    return;
  }
  for (const std::string& file : files) {
    const std::string caption = CaptionShowingAmpersands(TitleFromFileName(file, false));
    // Each lambda holds its own copy of the path, since files is gone once UpdateMenus returns.
    FLoadMenu.AddItem(caption, true, [this, file] { LoadEntryChosen(file); });
    FDelMenu.AddItem(caption, true, [this, file] { DeleteEntryChosen(file); });
  }
}

void TPresetManager::LoadEntryChosen(std::string fileName) {
  if (FOnLoadPreset) FOnLoadPreset(fileName);
}

void TPresetManager::DeleteEntryChosen(std::string fileName) {
  if (!RemoveFile(fileName)) {
    MyMessageBox("Unable to delete preset (" + fileName + ")", "Error", MB_ICONERROR);
  }
  // Rebuilt even after a failure, so the menus match the folder as it now is.
  UpdateMenus();
}

}  // namespace linkdesk
