#pragma once
// POSIX file descriptors for the Linux file layer and the key file of the password protection.

#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <utility>

namespace linkdesk {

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

// Creates a new file with a unique name next to path (same folder, so it can be renamed over
// path) for writing, with exactly the given mode; returns its descriptor, or -1 with errno set.
// Its name goes to tempPath.
int CreateTempFileBeside(const std::string& path, mode_t mode, std::string& tempPath);

// Writes all of content to fd; returns 0 or the error number.
int WriteAll(int fd, std::string_view content);

}  // namespace linkdesk
