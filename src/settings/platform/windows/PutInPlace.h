#pragma once
// The last step of a Windows save: a complete, closed temporary file put in place of the file it
// replaces.

#include <string>

namespace linkdesk {

// Puts the closed file temporaryPath in place of path (both UTF-8, in one folder): an existing
// regular file is replaced with ReplaceFileW, which keeps its attributes and permissions; a new
// file (or a link, which is replaced, not written through) is moved there with MoveFileExW. On
// failure EFileIoError ("Cannot write file "path". reason") is raised and the temporary file is
// removed while path still holds a file. When path holds nothing, or the system can't tell
// (ReplaceFileW without a backup name removes the old file before it fails to move the new one in),
// the temporary file may be the only copy left: it stays, and the reason names it.
void PutInPlace(const std::string& temporaryPath, const std::string& path);

}  // namespace linkdesk
