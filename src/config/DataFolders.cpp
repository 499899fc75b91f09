#include "config/DataFolders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "config/IniFile.h"
#include "util/SpecialFolders.h"
#include "util/Utf8Path.h"

namespace linkdesk {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Run under the name "outflow" the program has no data folder: its files are looked up by their
// bare names in the current directory. On Linux the name may come with or without ".exe".
bool IsOutflowExecutable(std::string_view fileName) {
  return SameNameIgnoringCase(fileName, "outflow.exe") || SameNameIgnoringCase(fileName, "outflow");
}

}  // namespace

TConfigFolders ChooseConfigFolders(const std::string& executablePath,
                                   const SpecialFolderSource& specialFolder) {
  TConfigFolders folders;
  const size_t slash = executablePath.rfind(PathDelimiter());
  folders.ProgramFolder = executablePath.substr(0, slash == std::string::npos ? 0 : slash + 1);
  const std::string fileName =
      slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
  if (IsOutflowExecutable(fileName)) return folders;

  const TIniFile uid(folders.ProgramFolder + "uid.ini");
  std::string id = uid.ReadString("Settings", "UID", "");
  // The identifier names one folder; a separator in it must not lead anywhere else.
  std::replace_if(id.begin(), id.end(), IsSeparator, '_');
  if (id.empty()) {
    folders.DataFolder = folders.ProgramFolder;
    return folders;
  }
  const bool perUser = uid.ReadString("Settings", "Allusers", "") != "A";
  const std::string base = specialFolder(perUser ? CSIDL_APPDATA : CSIDL_COMMON_APPDATA);
  const char delimiter = PathDelimiter();
  folders.DataFolder = base + "Quillmark" + delimiter + "Linkdesk_" + id + delimiter;
  std::error_code ignored;  // reported by the first save instead
  std::filesystem::create_directories(Utf8Path(folders.DataFolder), ignored);
  return folders;
}

std::string ResolveDataPathIn(const std::string& dataFolder, const std::string& path) {
  std::string result;
  if (path.size() >= 2 && path[0] == '\\' && path[1] != '\\') {
    result = dataFolder;
    if (!result.empty() && IsSeparator(result.back())) result.pop_back();
    std::string relative = path;
    std::replace(relative.begin(), relative.end(), '\\', PathDelimiter());
    result += relative;
  } else {
    result = path;
  }
  if (!result.empty() && IsSeparator(result.back())) result.pop_back();
  return result;
}

}  // namespace linkdesk
