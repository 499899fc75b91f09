/*
 * Builds take file names from a local time, picks a free path among existing takes and their
 * partial files, and moves a finished partial file onto such a path without replacing any file,
 * retrying with UnusedTakePath's next name whenever the wanted one was taken meanwhile.
 */
#include "recorder/TakeName.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "recorder/NoReplaceRename.h"

namespace linkdesk {

std::string TakeFileName(const std::tm& localTime) {
  char text[64];
  std::strftime(text, sizeof text, "VT %Y-%m-%d %H-%M-%S.flac", &localTime);
  return text;
}

std::string UnusedTakePath(const std::string& folder, const std::string& name) {
  const std::filesystem::path base = std::filesystem::path(folder) / name;
  std::filesystem::path candidate = base;
  // A name counts as used when the file or its ".part" file exists, so a take still recording
  // keeps its name.
  for (int number = 2;
       std::filesystem::exists(candidate) || std::filesystem::exists(candidate.string() + ".part");
       ++number) {
    std::string numbered = base.stem().string();
    numbered += " (";
    numbered += std::to_string(number);
    numbered += ")";
    candidate = base.parent_path() / (numbered + base.extension().string());
  }
  return candidate.string();
}

std::string RenameToTakeName(const std::string& partialPath, const std::string& path) {
  const std::filesystem::path wanted(path);
  std::string target = path;
  while (!RenameNoReplace(partialPath, target)) {
    target = UnusedTakePath(wanted.parent_path().string(), wanted.filename().string());
  }
  // Syncing the folder makes the renamed directory entry durable.
  const int folder = ::open(wanted.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {  // the rename itself succeeded; durability of the name is best effort
    ::fsync(folder);
    ::close(folder);
  }
  return target;
}

}  // namespace linkdesk
