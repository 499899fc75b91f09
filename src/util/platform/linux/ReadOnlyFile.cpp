/*
 * Opens a file read-only and close-on-exec, and reads from it. Failures throw std::system_error
 * with errno and the path, and the descriptor closes with the object.
 */
#include "util/ReadOnlyFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace linkdesk {

TReadOnlyFile::TReadOnlyFile(const std::string& path)
    : FPath(path), FHandle(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (FHandle < 0) {
    throw std::system_error(errno, std::generic_category(), "Cannot open file \"" + FPath + "\"");
  }
}

TReadOnlyFile::~TReadOnlyFile() { ::close(FHandle); }

size_t TReadOnlyFile::Read(char* buffer, size_t size) {
  // Reads interrupted by a signal (EINTR) are retried; a return of 0 means end of file.
  for (;;) {
    const ssize_t n = ::read(FHandle, buffer, size);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) {
      throw std::system_error(errno, std::generic_category(), "Cannot read file \"" + FPath + "\"");
    }
  }
}

}  // namespace linkdesk
