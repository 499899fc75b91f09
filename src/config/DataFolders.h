#pragma once
// Where the program's folder and the shared data folder are, and how stored paths resolve
// against the data folder. These are the pure rules; SharedConfig.h applies them to the running
// process.

#include <functional>
#include <string>

namespace linkdesk {

// A special folder of the shell by its CSIDL id: its path with a trailing "/", or "" when unknown.
using SpecialFolderSource = std::function<std::string(int folderId)>;

struct TConfigFolders {
  std::string ProgramFolder;  // ends in "/"
  std::string DataFolder;     // ends in "/", or empty for the "outflow" executable
};

// Chooses the folders for the executable at executablePath (an absolute path). Reads uid.ini in
// the program folder: without a UID the program folder is the data folder; with one it is
// "Quillmark/Linkdesk_<UID>/" below the per-user or (Allusers "A") all-users data folder, and
// the folder is created (a failure shows only when the configuration is saved). Separators in
// the UID become "_", so it always names one folder.
TConfigFolders ChooseConfigFolders(const std::string& executablePath,
                                   const SpecialFolderSource& specialFolder);

// Resolves a path stored in the shared configuration. Stored paths keep their Windows form: one
// leading "\" (not "\\", a network path) means relative to dataFolder, and its "\" become "/".
// Any other path is returned as it is. A trailing separator is removed from the result.
std::string ResolveDataPathIn(const std::string& dataFolder, const std::string& path);

}  // namespace linkdesk
