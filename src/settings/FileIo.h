#pragma once
// Whole-file reading and atomic writing for the settings files.
//
// Files are created with an exact mode (the umask does not apply), and a file that is replaced
// keeps its own mode. Copies and temporary files never go through a symbolic link: a link where
// a copy reads or writes is refused with an error that says so.

#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <utility>

#include "settings/ComponentFile.h"

namespace linkdesk {

// An EFileStreamError that keeps the error number of the failed system call and its text, so
// callers can tell kinds of failure apart and show the system's own message.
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

// Owns a file descriptor and closes it on every path out of a scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now and reports the result, which for a written file may carry a late write error.
  int Close() { return ::close(std::exchange(fd_, -1)); }

 private:
  int fd_;
};

// Whether a path whose last part is a symbolic link is followed.
enum class SymlinkRule { Follow, Refuse };

// Modes of new files: settings.ini and key files are private, the shared files readable by the
// station's other programs.
constexpr mode_t kPrivateFileMode = 0600;
constexpr mode_t kSharedFileMode = 0644;

// The whole content of path. Raises EFileIoError ("Cannot open file "path". reason"); with
// SymlinkRule::Refuse a symbolic link is refused with ELOOP and a reason that names it.
std::string ReadWholeFile(const std::string& path, SymlinkRule links = SymlinkRule::Follow);

// Replaces path by content atomically: a temporary file in the same folder is written, flushed
// to disk and renamed over path, so readers see the old or the new file, never a part. A regular
// file that is replaced keeps its mode; a new file gets newFileMode. A symbolic link at path is
// replaced, never written through. On failure the temporary file is removed and EFileIoError
// ("Cannot create file "path". reason" or "Cannot write file ...") is raised.
void WriteFileAtomically(const std::string& path, std::string_view content,
                         mode_t newFileMode = kSharedFileMode);

// Creates a new file with a unique name next to path (same folder, so it can be renamed over
// path) for writing, with exactly the given mode; returns its descriptor, or -1 with errno set.
// Its name goes to tempPath.
int CreateTempFileBeside(const std::string& path, mode_t mode, std::string& tempPath);

// Writes all of content to fd; returns 0 or the error number.
int WriteAll(int fd, std::string_view content);

// Copies from to to with WriteFileAtomically, so a failed copy never leaves a truncated file. A
// new copy gets the mode of from. A symbolic link at either path is refused (EFileIoError).
void CopyFileAtomically(const std::string& from, const std::string& to);

}  // namespace linkdesk
