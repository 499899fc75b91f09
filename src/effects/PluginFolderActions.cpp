/*
 * Opens plug-in folders in the file manager, first creating a missing VST folder when the user
 * agrees. Start launches the external programs.
 */
#include "effects/PluginFolderActions.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "util/MessageBox.h"
#include "util/Process.h"
#include "util/SystemErrorText.h"

namespace linkdesk {
namespace {

// Starts a program without waiting; a program that can't start is reported.
void Start(const std::vector<std::string>& arguments) {
  std::string error;
  RunProcess(arguments, nullptr, error);
  if (!error.empty()) MyMessageBox(arguments.front() + ": " + error, "Error", MB_ICONERROR);
}

void CreateFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error) return;
  // Only a refusal for lack of rights is retried through pkexec; any other error is reported with
  // the system's text.
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
      error == std::errc::read_only_file_system) {
    Start({"pkexec", "mkdir", "-p", "--", folder});
    return;
  }
  MyMessageBox(folder + ": " + SystemErrorText(error.value()), "Error", MB_ICONERROR);
}

}  // namespace

void OpenFolderInFileManager(const std::string& folder) { Start({"xdg-open", folder}); }

void OpenVSTFolder(const std::string& folder) {
  std::error_code error;
  // With an error code, exists reports false when the check itself fails, so a path that can't be
  // checked also leads to the question.
  if (!std::filesystem::exists(folder, error) &&
      MyMessageBox("Directory does not exist, create?", "Create directory",
                   MB_ICONQUESTION | MB_YESNO) == IDYES) {
    CreateFolder(folder);
  }
  OpenFolderInFileManager(folder);
}

}  // namespace linkdesk
