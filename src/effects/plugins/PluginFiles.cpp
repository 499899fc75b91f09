#include "effects/plugins/PluginFiles.h"

#include <filesystem>
#include <system_error>

#include "util/SpecialFolders.h"
#include "util/Utf8Path.h"
#include "util/text/NameCompare.h"
#include "util/text/TextHelpers.h"

namespace linkdesk {
namespace {

namespace fs = std::filesystem;

// A link to a file counts as a file; a link to a folder or a broken link does not.
bool IsFile(const fs::directory_entry& entry) {
  std::error_code error;
  return !entry.is_directory(error) && !error && entry.exists(error);
}

template <class Iterator>
void Collect(const std::string& folder, const std::string& mask, std::vector<std::string>& result) {
  std::error_code error;
  Iterator it(Utf8Path(folder), fs::directory_options::skip_permission_denied, error);
  for (; !error && it != Iterator(); it.increment(error)) {
    if (!IsFile(*it) || !MatchesFileMask(mask, PathUtf8(it->path().filename()))) continue;
    result.push_back(PathUtf8(it->path().lexically_relative(Utf8Path(folder))));
  }
}

}  // namespace

void FindPluginFiles(const std::string& folder, const std::string& mask,
                     std::vector<std::string>& result) {
  Collect<fs::directory_iterator>(folder, mask, result);
}

void FindPluginFilesBelow(const std::string& folder, const std::string& mask,
                          std::vector<std::string>& result) {
  // An emptied folder box is stored as a lone separator: searching below the root would walk (and
  // probe libraries of) the whole system, so the root is searched alone.
  const fs::path path = Utf8Path(folder).lexically_normal();
  if (path.has_root_path() && path == path.root_path()) {
    Collect<fs::directory_iterator>(folder, mask, result);
    return;
  }
  Collect<fs::recursive_directory_iterator>(folder, mask, result);
}

std::string VSTFolderText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return TrimBlanks(text);
}

std::string VSTFolderFromLines(const std::vector<std::string>& lines) {
  std::string folder = VSTFolderText(lines);
  if (!folder.empty() && folder.back() != PathDelimiter()) folder += PathDelimiter();
  return folder;
}

std::vector<std::string> VSTFolderLines(const std::string& text) {
  std::string folder = TrimBlanks(text);
  if (folder.empty() || folder.back() != PathDelimiter()) folder += PathDelimiter();
  return {folder};
}

}  // namespace linkdesk
