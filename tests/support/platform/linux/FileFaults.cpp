// File failures on Linux: errno values, and a folder, which opens but can't be read.

#include "support/FileFaults.h"

#include <sys/stat.h>

#include <cerrno>

namespace linkdesk::test {

std::error_code SystemFileError(FileFault fault) {
  switch (fault) {
    case FileFault::Missing:
      return {ENOENT, std::generic_category()};
    case FileFault::BelowAFile:
      return {ENOTDIR, std::generic_category()};
    case FileFault::AFolder:
      return {EISDIR, std::generic_category()};
  }
  return {};
}

struct UnreadableFile::Writer {};

UnreadableFile::UnreadableFile(const TempDir& dir) : path_(dir.File("unreadable.flac")) {
  if (::mkdir(path_.c_str(), 0700) != 0) {
    throw std::system_error(errno, std::generic_category(), "mkdir " + path_);
  }
}

UnreadableFile::~UnreadableFile() = default;

std::error_code UnreadableFile::ReadError() const { return {EISDIR, std::generic_category()}; }

}  // namespace linkdesk::test
