#pragma once
// The "open folder" actions of the plug-in folders dialog: a folder opens in the desktop's file
// manager the freedesktop way (xdg-open), and a missing VST folder may be created first.
//
// Thread: UI thread (asks through MyMessageBox). Nothing throws: a failure is shown in a message
// box with the caption "Error". Programs are started with an argument list, never through a
// shell, and not waited for.

#include <string>

namespace linkdesk {

// Starts "xdg-open folder".
void OpenFolderInFileManager(const std::string& folder);

// When folder does not exist, asks "Directory does not exist, create?" (Yes/No); on Yes creates
// it with its missing parents, and only when that is refused for lack of permission starts
// "pkexec mkdir -p -- folder" so that the user may create it with an administrator's rights.
// Then, whatever the answer, opens the folder in the file manager.
void OpenVSTFolder(const std::string& folder);

}  // namespace linkdesk
