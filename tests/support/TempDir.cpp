/*
 * Creates an owner-only folder with a random name under the system temporary path and removes it
 * recursively on destruction. The path is kept as UTF-8 with a trailing delimiter, so File can
 * append names directly. The free functions read and write whole files in binary mode through the
 * same UTF-8 path conversion, and NativePath rewrites forward slashes.
 */
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "util/SpecialFolders.h"
#include "util/Utf8Path.h"

namespace linkdesk::test {

TempDir::TempDir() {
  // A new folder with a random name, created exclusively: a name that exists is never reused.
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path folder = base / ("linkdesk-test-" + std::to_string(random()));
    // create_directory returns false when the name already exists, so a clash simply draws another
    // name; after 100 clashes the constructor throws.
    if (std::filesystem::create_directory(folder)) {
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
      path_ = PathUtf8(folder) + PathDelimiter();
      return;
    }
  }
  throw std::runtime_error("no new temporary folder could be created");
}

TempDir::~TempDir() {
  std::error_code ignored;  // a test must not fail in its clean-up
  std::filesystem::remove_all(Utf8Path(path_), ignored);
}

std::string NativePath(std::string path) {
  std::replace(path.begin(), path.end(), '/', PathDelimiter());
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(Utf8Path(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteFile(const std::string& path, const std::string& content) {
  // trunc discards earlier content; binary mode leaves line ends as written.
  std::ofstream out(Utf8Path(path), std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot create " + path);
  out << content;
}

}  // namespace linkdesk::test
