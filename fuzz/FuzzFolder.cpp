/*
 * Creates a uniquely named folder under /dev/shm, writes byte strings to files in it, and deletes
 * the folder with its contents on destruction, aborting when creation or a write fails.
 */
#include "FuzzFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace linkdesk::fuzz {

void Require(bool condition) {
  if (!condition) std::abort();
}

TFuzzFolder::TFuzzFolder() {
  std::string folder = "/dev/shm/linkdesk-fuzz-XXXXXX";
  // mkdtemp replaces the XXXXXX in the string's own buffer, so path_ is built from the changed
  // name.
  Require(::mkdtemp(folder.data()) != nullptr);
  path_ = folder + "/";
}

TFuzzFolder::~TFuzzFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TFuzzFolder::Hold(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(static_cast<bool>(out.flush()));
}

}  // namespace linkdesk::fuzz
