#include "settings/ComponentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "settings/FileIo.h"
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

// True when path opens for reading and is a file that holds at least one byte.
bool HoldsData(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  const bool holdsData = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
  ::close(fd);
  return holdsData;
}

}  // namespace

void SaveComponentToFile(TComponent& object, const std::string& path) {
  WriteFileAtomically(path, WriteComponentText(object));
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

void RestoreFromBackup(const std::string& path, bool reRaise) {
  if (HoldsData(path)) return;
  const std::string backup = path + ".bak";
  struct stat status {};
  if (::stat(backup.c_str(), &status) != 0) return;
  try {
    CopyFileAtomically(backup, path);
  } catch (const EFileIoError& error) {
    if (IsFileSystemError(error.ErrorNumber())) return;
    if (reRaise) throw;
    MyMessageBox("Unable to load file " + path + " (" + error.SystemMessage() +
                     "). Failed to restore file from backup. Loading default settings.",
                 "Error", MB_ICONERROR);
  }
}

}  // namespace linkdesk
