/*
 * Creates and opens a VST folder on request. A missing folder prompts the user, and creation falls
 * back to the system's administrator route only when refused for lack of permission. The folder is
 * then handed to the file manager whatever happened before.
 */
#include "effects/plugins/PluginFolderActions.h"

#include <filesystem>
#include <system_error>

#include "effects/plugins/LangText.h"
#include "util/MessageBox.h"
#include "util/SystemErrorText.h"
#include "util/Utf8Path.h"

namespace linkdesk {
namespace {

void CreateFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(Utf8Path(folder), error);
  if (!error) return;
  // Only permission-type failures go to the administrator route; any other error, such as an
  // invalid name, is shown with the system's text.
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
      error == std::errc::read_only_file_system) {
    CreateFolderAsAdministrator(folder);
    return;
  }
  MyMessageBox(folder + ": " + SystemErrorText(error.value()), "Error", MB_ICONERROR);
}

}  // namespace

void OpenVSTFolder(const std::string& folder) {
  std::error_code error;
  if (!std::filesystem::exists(Utf8Path(folder), error) &&
      MyMessageBox(
          LangText(kPluginFoldersSection, "CreateFolder.Text", "Directory does not exist, create?"),
          LangText(kPluginFoldersSection, "CreateFolder.Caption", "Create directory"),
          MB_ICONQUESTION | MB_YESNO) == IDYES) {
    CreateFolder(folder);
  }
  OpenFolderInFileManager(folder);
}

}  // namespace linkdesk
