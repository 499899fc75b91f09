#pragma once
// Renaming a finished take to its name without ever replacing a file that has that name.
//
// renameat2(RENAME_NOREPLACE) does it in one step, but NFS and some FUSE file systems answer it
// with EINVAL (older kernels with ENOSYS); a voice-track folder on a network share is plausible.
// There the file gets its new name by link() (which never replaces either) and loses the old one
// by unlink().
//
// Any thread. Raises std::system_error with the system's code for every failure but an existing
// target.

#include <string>

namespace linkdesk {

// The system's renameat2, or, in tests, a call that answers as a file system without
// RENAME_NOREPLACE does.
using TRenameCall = int (*)(int fromFolder, const char* from, int toFolder, const char* to,
                            unsigned flags);

// Renames from to to; false, with nothing changed, when to exists.
bool RenameNoReplace(const std::string& from, const std::string& to,
                     TRenameCall renameCall = nullptr);

}  // namespace linkdesk
