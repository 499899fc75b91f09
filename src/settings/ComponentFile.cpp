#include "settings/ComponentFile.h"

#include <cerrno>

#include "settings/FileIo.h"
#include "settings/FileProbe.h"
#include "settings/SettingsTextReader.h"
#include "settings/SettingsTextWriter.h"
#include "util/MessageBox.h"

namespace linkdesk {
namespace {

// Failures of the copy from the backup that mean "nothing to restore here" (input/output error,
// folder or file not found, path not supported or too long); they are passed over quietly.
bool IsFileSystemError(int errorNumber) {
  switch (errorNumber) {
    case EIO:
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case EOPNOTSUPP:
      return true;
    default:
      return false;
  }
}

}  // namespace

void SaveComponentToFile(TComponent& object, const std::string& path, mode_t newFileMode) {
  WriteFileAtomically(path, WriteComponentText(object), newFileMode);
}

void LoadComponentFromFile(TComponent& object, const std::string& path) {
  ReadComponentText(object, ReadWholeFile(path));
}

void BackupFile(const std::string& path) {
  const std::string backup = path + ".bak";
  try {
    CopyFileAtomically(path, backup);
  } catch (const EFileIoError& error) {
    MyMessageBox("Copy failed: " + backup + " (" + error.SystemMessage() + ")", "", MB_ICONERROR);
  }
}

bool RestoreFromBackup(const std::string& path, bool reRaise) {
  if (ProbeSettingsFile(path, SymlinkRule::Follow).State == FileReadState::Reads) return false;
  const std::string backup = path + ".bak";
  // A backup that does not read would only replace one damaged file by another.
  if (ProbeSettingsFile(backup, SymlinkRule::Refuse).State != FileReadState::Reads) return false;
  try {
    CopyFileAtomically(backup, path);
    return true;
  } catch (const EFileIoError& error) {
    if (IsFileSystemError(error.ErrorNumber())) return false;
    if (reRaise) throw;
    MyMessageBox("Unable to load file " + path + " (" + error.SystemMessage() +
                     "). Failed to restore file from backup. Loading default settings.",
                 "Error", MB_ICONERROR);
    return false;
  }
}

}  // namespace linkdesk
