#pragma once
// The "open folder" actions of the plug-in folders dialog: a folder opens in the desktop's file
// manager, and a missing VST folder may be created first. How a folder opens and how it is made
// with an administrator's rights belong to each system (platform/<system>/FolderCommands.cpp):
// on Linux "xdg-open FOLDER" and "pkexec mkdir -p -- FOLDER", started with an argument list, never
// through a shell; on Windows "explorer.exe /e,"FOLDER"" and "cmd.exe /c mkdir "FOLDER"" through
// RunElevated.
//
// Thread: UI thread (asks through MyMessageBox). Nothing throws: a failure is shown in a message
// box with the caption "Error". Programs are not waited for.

#include <string>

namespace linkdesk {

// Opens folder in the file manager.
void OpenFolderInFileManager(const std::string& folder);

// Starts the system's way of creating folder, with its missing parents, with an administrator's
// rights; the user is asked for consent by the system.
void CreateFolderAsAdministrator(const std::string& folder);

// When folder does not exist, asks "Directory does not exist, create?" (Yes/No); on Yes creates
// it with its missing parents, and only when that is refused for lack of permission asks the
// system to create it with an administrator's rights (CreateFolderAsAdministrator). Then,
// whatever the answer, opens the folder in the file manager.
void OpenVSTFolder(const std::string& folder);

}  // namespace linkdesk
