#include "recorder/TakeName.h"

#include <filesystem>

namespace linkdesk {

std::string TakeFileName(const std::tm& localTime) {
  char text[64];
  std::strftime(text, sizeof text, "VT %Y-%m-%d %H-%M-%S.flac", &localTime);
  return text;
}

std::string UnusedTakePath(const std::string& folder, const std::string& name) {
  const std::filesystem::path base = std::filesystem::path(folder) / name;
  std::filesystem::path candidate = base;
  for (int number = 2; std::filesystem::exists(candidate) ||
                       std::filesystem::exists(candidate.string() + ".part");
       ++number) {
    std::string numbered = base.stem().string();
    numbered += " (";
    numbered += std::to_string(number);
    numbered += ")";
    candidate = base.parent_path() / (numbered + base.extension().string());
  }
  return candidate.string();
}

}  // namespace linkdesk
