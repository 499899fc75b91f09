#pragma once
// File-system paths from and to the core's UTF-8 strings. A plain std::string path means the
// system's ANSI code page on Windows, so every UTF-8 path goes through these.

#include <filesystem>
#include <string>

namespace linkdesk {

inline std::filesystem::path Utf8Path(const std::string& text) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

inline std::string PathUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

}  // namespace linkdesk
