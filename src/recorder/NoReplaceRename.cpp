/*
 * Renames a file only when the target name is free. It uses renameat2's no-replace flag or, where
 * the file system rejects that flag, link followed by unlink.
 */
#include "recorder/NoReplaceRename.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace linkdesk {
namespace {

[[noreturn]] void RaiseSystemError(const std::string& what) {
  throw std::system_error(errno, std::system_category(), what);
}

bool LinkThenUnlink(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST) return false;
    RaiseSystemError("link " + from);
  }
  if (::unlink(from.c_str()) != 0) {
    const int error = errno;
    ::unlink(to.c_str());  // back to one name, as before the call
    // errno is restored so the raised error reports unlink's failure, not the cleanup's.
    errno = error;
    RaiseSystemError("unlink " + from);
  }
  return true;
}

}  // namespace

bool RenameNoReplace(const std::string& from, const std::string& to, TRenameCall renameCall) {
  // A null call means the system's own renameat2.
  if (renameCall == nullptr) renameCall = &::renameat2;
  if (renameCall(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  // Only these two codes fall back; an existing target has already returned false.
  if (errno == EINVAL || errno == ENOSYS) return LinkThenUnlink(from, to);
  RaiseSystemError("rename " + from);
}

}  // namespace linkdesk
