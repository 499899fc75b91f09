#pragma once
// A fresh folder below the system's temporary folder, removed with everything in it at the end.

#include <string>

namespace linkdesk::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder's path with a trailing path delimiter ("/", or "\" on Windows).
  const std::string& Path() const { return path_; }
  // Path() + name.
  std::string File(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

// path with every "/" turned into the system's path delimiter, for expected paths.
std::string NativePath(std::string path);

// Whole-file helpers for tests.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);

}  // namespace linkdesk::test
