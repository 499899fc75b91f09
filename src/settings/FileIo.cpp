/*
 * Reads files whole and replaces them atomically with POSIX calls. WriteFileAtomically gets a
 * uniquely named temporary file beside the target, lets WriteAndReplace give it the old file's
 * mode, fill it, sync, close and rename it over the target, then syncs the folder.
 * CopyFileAtomically is ReadWholeFile followed by it, and each failure raises EFileIoError with
 * the failing call's errno.
 */
#include "settings/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

namespace linkdesk {
namespace {

std::string Describe(std::string_view what, const std::string& path, int errorNumber) {
  std::string message(what);
  message += " \"";
  message += path;
  message += "\". ";
  message += std::strerror(errorNumber);
  return message;
}

[[noreturn]] void Raise(std::string_view what, const std::string& path, int errorNumber) {
  throw EFileIoError(Describe(what, path, errorNumber), errorNumber);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // "a/b/c" gives "a/b", "/c" gives "/", and "c" gives the current folder.
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Writes content to the temporary file, flushes it to disk and renames it over path. Returns 0 or
// the error number of the step that failed.
int WriteAndReplace(FileDescriptor& file, const std::string& tempPath, const std::string& path,
                    std::string_view content) {
  struct stat existing {};
  // Only when path exists as a regular file (stat follows a link) does the temporary file take its
  // permission bits, so a replaced file keeps its mode.
  if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
      ::fchmod(file.Get(), existing.st_mode & 07777) != 0) {
    return errno;
  }
  if (const int error = WriteAll(file.Get(), content); error != 0) return error;
  // Synced and closed before the rename, so the name never points at contents not yet on disk; a
  // failed close counts as a failure too.
  if (::fsync(file.Get()) != 0 || file.Close() != 0) return errno;
  if (::rename(tempPath.c_str(), path.c_str()) != 0) return errno;
  return 0;
}

}  // namespace

int CreateTempFileBeside(const std::string& path, mode_t mode, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  for (;;) {
    tempPath = path;
    tempPath += ".~";
    tempPath += std::to_string(::getpid());
    tempPath += '-';
    tempPath += std::to_string(counter++);
    // O_EXCL makes a taken name fail with EEXIST and the loop tries the next counter value,
    // "s.ini.~1234-0" then "s.ini.~1234-1"; any other failure returns -1 with errno set.
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

int WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    // A short write leaves the rest for the next turn; EINTR retries the same bytes.
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    content.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

EFileIoError::EFileIoError(const std::string& message, int errorNumber)
    : EFileStreamError(message),
      errorNumber_(errorNumber),
      systemMessage_(std::strerror(errorNumber)) {}

std::string ReadWholeFile(const std::string& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) Raise("Cannot open file", path, errno);
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      Raise("Cannot read file", path, errno);
    }
    // A read of 0 bytes is the end of the file, so an empty file gives an empty string.
    if (got == 0) return content;
    content.append(buffer, static_cast<size_t>(got));
  }
}

void WriteFileAtomically(const std::string& path, std::string_view content) {
  std::string tempPath;
  FileDescriptor file(CreateTempFileBeside(path, 0666, tempPath));
  if (file.Get() < 0) Raise("Cannot create file", path, errno);
  // The rename is the last step, so on any failure the temporary file still exists and is removed
  // before raising.
  if (const int error = WriteAndReplace(file, tempPath, path, content); error != 0) {
    ::unlink(tempPath.c_str());
    Raise("Cannot write file", path, error);
  }
  // The rename is made durable with the folder; the new file is complete either way, so a folder
  // that can't be synchronised (some file systems refuse) is no failure of the save.
  FileDescriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() >= 0) ::fsync(folder.Get());
}

void CopyFileAtomically(const std::string& from, const std::string& to) {
  WriteFileAtomically(to, ReadWholeFile(from));
}

}  // namespace linkdesk
