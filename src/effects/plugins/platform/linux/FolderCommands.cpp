#include <string>
#include <vector>

#include "effects/plugins/PluginFolderActions.h"
#include "util/MessageBox.h"
#include "util/Process.h"

namespace linkdesk {
namespace {

// Starts a program without waiting; a program that can't start is reported.
void Start(const std::vector<std::string>& arguments) {
  std::string error;
  RunProcess(arguments, nullptr, error);
  if (!error.empty()) MyMessageBox(arguments.front() + ": " + error, "Error", MB_ICONERROR);
}

}  // namespace

void OpenFolderInFileManager(const std::string& folder) { Start({"xdg-open", folder}); }

void CreateFolderAsAdministrator(const std::string& folder) {
  Start({"pkexec", "mkdir", "-p", "--", folder});
}

}  // namespace linkdesk
