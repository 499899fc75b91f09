#pragma once
// A private folder in memory (/dev/shm) for targets whose reader takes a file: each input is
// written to a file there, and the folder is removed when the object goes.

#include <string>
#include <string_view>

namespace linkdesk::fuzz {

// Aborts the run (a finding) when condition is false.
void Require(bool condition);

class TFuzzFolder {
 public:
  TFuzzFolder();
  ~TFuzzFolder();
  TFuzzFolder(const TFuzzFolder&) = delete;
  TFuzzFolder& operator=(const TFuzzFolder&) = delete;

  // The folder, with a trailing "/".
  const std::string& Path() const { return path_; }
  // Replaces the file at path (inside the folder) by bytes.
  static void Hold(const std::string& path, std::string_view bytes);

 private:
  std::string path_;
};

}  // namespace linkdesk::fuzz
