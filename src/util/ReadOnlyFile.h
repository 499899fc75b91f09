#pragma once
// A file opened for reading its bytes as they are (binary), not inherited by started programs.
//
// Threading: one thread at a time per object. Errors are std::system_error with the system's
// code and the message "Cannot open file "PATH"" or "Cannot read file "PATH"".

#include <cstddef>
#include <string>

#include "PlatformTypes.h"

namespace linkdesk {

class TReadOnlyFile {
 public:
  explicit TReadOnlyFile(const std::string& path);
  ~TReadOnlyFile();
  TReadOnlyFile(const TReadOnlyFile&) = delete;
  TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

  // Reads up to size bytes into buffer and returns how many; 0 only at the end of the file.
  size_t Read(char* buffer, size_t size);

 private:
  std::string FPath;
  FileHandle FHandle;
};

}  // namespace linkdesk
