#pragma once
// Reading and atomic writing of files, for the settings files and every other file the core
// reads. Each operating system's way is in platform/<system>/FileIo.cpp; paths are UTF-8 (UTF-16
// for the Windows calls).
//
// On Linux files are created with an exact mode (the umask does not apply), and a file that is
// replaced keeps its own mode; Windows files have no mode and take their folder's permissions (a
// replaced file keeps its own). Copies and temporary files never go through a symbolic link: a
// link where a copy reads or writes is refused with an error that says so.

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "PlatformTypes.h"
#include "settings/ComponentFile.h"

namespace linkdesk {

// An EFileStreamError that keeps the error number of the failed system call (an errno value; a
// Windows error is given its errno counterpart, ENOENT for a missing file or folder) and the
// system's text, so callers can tell kinds of failure apart and show the system's own message.
class EFileIoError : public EFileStreamError {
 public:
  EFileIoError(const std::string& message, int errorNumber);
  // With a reason of our own in place of the system's text for errorNumber.
  EFileIoError(const std::string& message, int errorNumber, std::string reason);
  int ErrorNumber() const { return errorNumber_; }
  const std::string& SystemMessage() const { return systemMessage_; }

 private:
  int errorNumber_;
  std::string systemMessage_;
};

// Raises EFileIoError with the message what + " \"" + path + "\". " + reason.
[[noreturn]] void RaiseFileIoError(std::string_view what, const std::string& path, int errorNumber,
                                   std::string reason);

// Raises EFileIoError (ELOOP) for a symbolic link at path that is not followed.
[[noreturn]] void RefuseSymbolicLink(std::string_view what, const std::string& path);

// Whether a path whose last part is a symbolic link is followed.
enum class SymlinkRule { Follow, Refuse };

// Modes of new files: settings.ini and key files are private, the shared files readable by the
// station's other programs.
constexpr mode_t kPrivateFileMode = 0600;
constexpr mode_t kSharedFileMode = 0644;

// How a TReadOnlyFile reports a failure of the system: as EFileIoError, like the rest of this
// file, or as std::system_error with the system's own code (an errno value on Linux, a Windows
// error number on Windows) and the message "Cannot open file "path"" or "Cannot read file "path""
// (its what() adds the system's text).
enum class FileErrors { FileIo, System };

// A file opened by its UTF-8 path for reading its bytes as they are (binary), not inherited by
// started programs; others may go on reading, writing or replacing it meanwhile. With
// SymlinkRule::Refuse a symbolic link, and anything but a regular file, is refused with
// EFileIoError as in ReadWholeFile. One thread at a time; the object may move between threads.
class TReadOnlyFile {
 public:
  explicit TReadOnlyFile(const std::string& path, SymlinkRule links = SymlinkRule::Follow,
                         FileErrors errors = FileErrors::FileIo);
  ~TReadOnlyFile();
  TReadOnlyFile(const TReadOnlyFile&) = delete;
  TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

  // Reads up to size bytes into buffer and returns how many; 0 only at the end of the file.
  size_t Read(char* buffer, size_t size);
  // Everything from here to the end of the file.
  std::string ReadRest();
  // The system's handle, for asking the system about the open file.
  FileHandle Handle() const { return FHandle; }

 private:
  [[noreturn]] void Fail(std::string_view what, int error) const;

  std::string FPath;
  FileErrors FErrors;
  FileHandle FHandle;
};

// The whole content of path. Raises EFileIoError ("Cannot open file "path". reason"); with
// SymlinkRule::Refuse a symbolic link is refused with ELOOP and a reason that names it.
std::string ReadWholeFile(const std::string& path, SymlinkRule links = SymlinkRule::Follow);

// Replaces path by content atomically: a temporary file in the same folder is written, flushed
// to disk and renamed over path (on Windows written through and put in place with ReplaceFileW,
// or MoveFileExW when path is new), so readers see the old or the new file, never a part. On Linux
// the temporary file has no name until it is complete, where the file system allows that, so a
// process killed while writing leaves nothing behind; elsewhere it is named "<path>.~<pid>-<n>"
// (see RemoveStaleTemporaries). A regular file that is replaced keeps its mode; a new file gets
// newFileMode. A symbolic link at path is replaced, never written through. On failure the
// temporary file is removed (on Windows only while path still holds a file: otherwise it keeps the
// only copy, and the reason names it) and EFileIoError ("Cannot create file "path". reason" or
// "Cannot write file ...") is raised.
void WriteFileAtomically(const std::string& path, std::string_view content,
                         mode_t newFileMode = kSharedFileMode);

// Removes the temporary files that saves of processes no longer running left in folder (named
// "<file>.~<pid>-<n>", <pid> a process that is gone), so crashes don't fill a shared folder. Files
// of running processes, other names and folders stay. A folder that can't be listed, or a file
// that can't be removed, is left as it is: the files the program uses there report their own
// errors when read or saved. Call at start, before this process saves anything.
void RemoveStaleTemporaries(const std::string& folder);

// Copies from to to with WriteFileAtomically, so a failed copy never leaves a truncated file. A
// new copy gets the mode of from. A symbolic link at either path is refused (EFileIoError).
void CopyFileAtomically(const std::string& from, const std::string& to);

// What the system says is at a path: something, nothing (no such file or folder), or it can't
// tell (any other failure, e.g. no permission to look).
enum class PathState { Exists, Missing, Unknown };
PathState LookAt(const std::string& path, SymlinkRule links);

// Removes the file at path; false when the system refuses (a missing file included).
bool RemoveFile(const std::string& path);

}  // namespace linkdesk
