#include "config/SharedConfigFile.h"

#include <filesystem>
#include <stdexcept>

#include "settings/ComponentFile.h"
#include "util/MessageBox.h"

namespace linkdesk {

void ReadSharedConfigFile(TComponent& object, const std::string& dataFolder,
                          const std::string& fileName) {
  const std::string path = dataFolder + fileName;
  RestoreFromBackup(path, false);
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) return;
  try {
    LoadComponentFromFile(object, path);
  } catch (const EFileStreamError&) {
    // An unreadable or malformed file leaves the defaults, as the station's programs expect.
  } catch (const EParserError&) {
  }
}

void SaveSharedConfigFile(TComponent& object, const std::string& dataFolder,
                          const std::string& fileName) {
  const std::string path = dataFolder + fileName;
  try {
    SaveComponentToFile(object, path);
    BackupFile(path);
  } catch (const std::exception& error) {
    std::string text = "Error saving file (";
    text += fileName;
    text += "): ";
    text += error.what();
    text += ".";
    MyMessageBox(text, "Error", MB_ICONERROR);
  }
}

}  // namespace linkdesk
