#pragma once
// File failures as each system reports them, for tests of the "std::system_error with the
// system's code" contract: the exact code of each common failure, and a file that opens but
// can't be read (a folder on Linux; on Windows, where a folder doesn't open for reading, a pipe
// whose writing end closes as soon as the reader has opened it).

#include <memory>
#include <string>
#include <system_error>

#include "support/TempDir.h"

namespace linkdesk::test {

enum class FileFault {
  Missing,     // no such file in an existing folder
  BelowAFile,  // a path that goes on below a plain file
  AFolder,     // a folder given as the file
};

// The code std::system_error carries for fault when a file is opened and read for reading.
std::error_code SystemFileError(FileFault fault);

// A path that opens for reading, whose first read fails; one reader, for as long as the object
// lives. Built on the test's thread.
class UnreadableFile {
 public:
  explicit UnreadableFile(const TempDir& dir);
  ~UnreadableFile();
  UnreadableFile(const UnreadableFile&) = delete;
  UnreadableFile& operator=(const UnreadableFile&) = delete;

  const std::string& Path() const { return path_; }
  // The code std::system_error carries for the failed read.
  std::error_code ReadError() const;

 private:
  struct Writer;  // the system's part that keeps the path openable
  std::string path_;
  std::unique_ptr<Writer> writer_;
};

}  // namespace linkdesk::test
