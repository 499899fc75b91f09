#include "util/SpecialFolders.h"

#include <windows.h>

#include <shlobj.h>

#include "util/platform/windows/WideText.h"

namespace linkdesk {
namespace {

// The shell's current path of a known folder, or "" when it has none.
std::string KnownFolder(const KNOWNFOLDERID& id) {
  wchar_t* path = nullptr;
  const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path);
  std::wstring folder = SUCCEEDED(result) ? std::wstring(path) : std::wstring();
  CoTaskMemFree(path);
  // Longer paths than the classic limit are refused, as the shell's folder calls do.
  if (folder.empty() || folder.size() >= MAX_PATH) return {};
  if (folder.back() != L'\\') folder += L'\\';
  return Utf8FromWide(folder);
}

}  // namespace

std::string GetSpecialFolder(int folderId) {
  switch (folderId) {
    case CSIDL_APPDATA:
      return KnownFolder(FOLDERID_RoamingAppData);
    case CSIDL_COMMON_APPDATA:
      return KnownFolder(FOLDERID_ProgramData);
    case CSIDL_PROGRAM_FILES:
      return KnownFolder(FOLDERID_ProgramFiles);
    default:
      return {};
  }
}

std::string ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return Utf8FromWide(path);
    }
    path.resize(path.size() * 2);
  }
}

char PathDelimiter() { return '\\'; }

}  // namespace linkdesk
