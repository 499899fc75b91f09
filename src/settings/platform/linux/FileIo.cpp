#include "settings/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

#include "settings/platform/linux/PosixFile.h"

namespace linkdesk {
namespace {

[[noreturn]] void Raise(std::string_view what, const std::string& path, int errorNumber) {
  RaiseFileIoError(what, path, errorNumber, std::generic_category().message(errorNumber));
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Writes content to the temporary file, flushes it to disk and renames it over path. Returns 0 or
// the error number of the step that failed. A regular file at path passes its mode on; anything
// else (nothing, a link) leaves the temporary file's own mode.
int WriteAndReplace(FileDescriptor& file, const std::string& tempPath, const std::string& path,
                    std::string_view content) {
  struct stat existing {};
  if (::lstat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
      ::fchmod(file.Get(), existing.st_mode & 07777) != 0) {
    return errno;
  }
  if (const int error = WriteAll(file.Get(), content); error != 0) return error;
  if (::fsync(file.Get()) != 0 || file.Close() != 0) return errno;
  if (::rename(tempPath.c_str(), path.c_str()) != 0) return errno;
  return 0;
}

}  // namespace

TReadOnlyFile::TReadOnlyFile(const std::string& path, SymlinkRule links, FileErrors errors)
    : FPath(path), FErrors(errors) {
  // Refusing anything but a regular file also refuses a planted pipe, which would block the reader.
  const bool refuse = links == SymlinkRule::Refuse;
  const int flags = O_RDONLY | O_CLOEXEC | (refuse ? O_NOFOLLOW | O_NONBLOCK : 0);
  FHandle = ::open(path.c_str(), flags);
  if (FHandle < 0) {
    if (refuse && errno == ELOOP) RefuseSymbolicLink("Cannot open file", path);
    Fail("Cannot open file", errno);
  }
  if (!refuse) return;
  struct stat status {};
  if (::fstat(FHandle, &status) != 0) {
    const int error = errno;
    ::close(FHandle);
    Fail("Cannot read file", error);
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(FHandle);
    RaiseFileIoError("Cannot open file", path, EINVAL, path + " is not a regular file");
  }
}

TReadOnlyFile::~TReadOnlyFile() { ::close(FHandle); }

size_t TReadOnlyFile::Read(char* buffer, size_t size) {
  for (;;) {
    const ssize_t got = ::read(FHandle, buffer, size);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) Fail("Cannot read file", errno);
  }
}

void TReadOnlyFile::Fail(std::string_view what, int error) const {
  if (FErrors == FileErrors::System) {
    throw std::system_error(error, std::generic_category(),
                            std::string(what) + " \"" + FPath + "\"");
  }
  Raise(what, FPath, error);
}

int CreateTempFileBeside(const std::string& path, mode_t mode, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  for (;;) {
    tempPath = path;
    tempPath += ".~";
    tempPath += std::to_string(::getpid());
    tempPath += '-';
    tempPath += std::to_string(counter++);
    // O_EXCL never opens an existing name, a link included.
    const int fd =
        ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return fd;
    }
    // The mode is exact, whatever the umask.
    if (::fchmod(fd, mode) != 0) {
      const int error = errno;
      ::close(fd);
      ::unlink(tempPath.c_str());
      errno = error;
      return -1;
    }
    return fd;
  }
}

int WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    content.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

void WriteFileAtomically(const std::string& path, std::string_view content, mode_t newFileMode) {
  std::string tempPath;
  FileDescriptor file(CreateTempFileBeside(path, newFileMode, tempPath));
  if (file.Get() < 0) Raise("Cannot create file", path, errno);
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
  struct stat source {};
  std::string content;
  {
    TReadOnlyFile file(from, SymlinkRule::Refuse);
    if (::fstat(file.Handle(), &source) != 0) Raise("Cannot read file", from, errno);
    content = file.ReadRest();
  }
  // The rename would replace a link rather than write through it; refusing says what is wrong.
  struct stat target {};
  if (::lstat(to.c_str(), &target) == 0 && S_ISLNK(target.st_mode)) {
    RefuseSymbolicLink("Cannot create file", to);
  }
  WriteFileAtomically(to, content, source.st_mode & 0777);
}

PathState LookAt(const std::string& path, SymlinkRule links) {
  struct stat status {};
  const int result =
      links == SymlinkRule::Refuse ? ::lstat(path.c_str(), &status) : ::stat(path.c_str(), &status);
  if (result == 0) return PathState::Exists;
  return errno == ENOENT ? PathState::Missing : PathState::Unknown;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace linkdesk
