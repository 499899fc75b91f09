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

// Gives the temporary file the mode of a regular file at path (anything else there, nothing or a
// link, leaves the temporary file's own mode), writes content and flushes it to disk. Returns 0 or
// the error number of the step that failed.
int WriteTemporary(const FileDescriptor& file, const std::string& path, std::string_view content) {
  struct stat existing {};
  if (::lstat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
      ::fchmod(file.Get(), existing.st_mode & 07777) != 0) {
    return errno;
  }
  if (const int error = WriteAll(file.Get(), content); error != 0) return error;
  if (::fsync(file.Get()) != 0) return errno;
  return 0;
}

// Calls create with names beside path ("<path>.~<pid>-<n>") until one is free; create returns
// -1 with errno set on failure. Returns what create returned; the name used goes to name.
template <typename Create>
int WithFreeNameBeside(const std::string& path, std::string& name, Create create) {
  static std::atomic<unsigned> counter{0};
  for (;;) {
    name = path;
    name += ".~";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter++);
    const int result = create(name.c_str());
    if (result >= 0 || errno != EEXIST) return result;
  }
}

// A file without a name in path's folder, with exactly mode; -1 where the file system or the
// kernel has no unnamed files.
int CreateUnnamedFileBeside(const std::string& path, mode_t mode) {
  const int fd = ::open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd < 0 || ::fchmod(fd, mode) == 0) return fd;
  const int error = errno;
  ::close(fd);
  errno = error;
  return -1;
}

// Gives the complete unnamed file a free name beside path, for the rename (linkat can't replace
// path). Returns 0, or the error number with tempPath left empty.
int NameUnnamedFile(const FileDescriptor& file, const std::string& path, std::string& tempPath) {
  const std::string self = "/proc/self/fd/" + std::to_string(file.Get());
  if (WithFreeNameBeside(path, tempPath, [&self](const char* name) {
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW);
      }) == 0) {
    return 0;
  }
  tempPath.clear();
  return errno;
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
  // O_EXCL never opens an existing name, a link included.
  const int fd = WithFreeNameBeside(path, tempPath, [mode](const char* name) {
    return ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  });
  if (fd < 0) return fd;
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
  // A file without a name until it is complete leaves nothing behind when the process dies while
  // writing it; a named temporary file serves where the file system has no unnamed files.
  std::string tempPath;
  int fd = CreateUnnamedFileBeside(path, newFileMode);
  const bool unnamed = fd >= 0;
  if (!unnamed) fd = CreateTempFileBeside(path, newFileMode, tempPath);
  FileDescriptor file(fd);
  if (file.Get() < 0) Raise("Cannot create file", path, errno);
  int error = WriteTemporary(file, path, content);
  if (error == 0 && unnamed) error = NameUnnamedFile(file, path, tempPath);
  if (error == 0 && (file.Close() != 0 || ::rename(tempPath.c_str(), path.c_str()) != 0)) {
    error = errno;
  }
  if (error != 0) {
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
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
