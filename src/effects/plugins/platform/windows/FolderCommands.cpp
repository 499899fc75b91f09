#include <string>

#include "effects/plugins/PluginFolderActions.h"
#include "effects/plugins/PluginSetup.h"
#include "util/MessageBox.h"
#include "util/platform/windows/RunElevated.h"

namespace linkdesk {
namespace {

void RunElevatedOrReport(const std::string& file, const std::string& parameters) {
  std::string error;
  // A declined consent prompt is the user's own answer: no message.
  if (!RunElevated(PluginsMainWindow(), file, parameters, error) && !error.empty()) {
    MyMessageBox(file + ": " + error, "Error", MB_ICONERROR);
  }
}

}  // namespace

void OpenFolderInFileManager(const std::string& folder) {
  RunElevatedOrReport("explorer.exe", "/e,\"" + folder + "\"");
}

void CreateFolderAsAdministrator(const std::string& folder) {
  // cmd.exe reads its command line itself: a double quote would end the quoted folder and let
  // the rest run as further commands, and "%" expands variables even between quotes.
  if (folder.find_first_of("\"%") != std::string::npos) {
    MyMessageBox(folder + ": a folder name with \" or % cannot be passed to cmd.exe", "Error",
                 MB_ICONERROR);
    return;
  }
  RunElevatedOrReport("cmd.exe", "/c mkdir \"" + folder + "\"");
}

}  // namespace linkdesk
