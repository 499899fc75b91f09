#include "util/SpecialFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace linkdesk {
namespace {

std::string WithTrailingSlash(std::string Path) {
  if (!Path.empty() && Path.back() != '/') Path += '/';
  return Path;
}

// An environment value that may serve as a base folder: set and absolute.
std::string AbsoluteEnvironmentPath(const char* Name) {
  const char* value = std::getenv(Name);
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

std::string HomeFolder() {
  std::string home = AbsoluteEnvironmentPath("HOME");
  if (!home.empty()) return home;
  // A session without HOME still has a home folder in the user database.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || found->pw_dir[0] != '/') {
    return {};
  }
  return found->pw_dir;
}

std::string UserConfigFolder() {
  // A relative XDG_CONFIG_HOME is invalid by the XDG rules and is ignored like an unset one.
  std::string config = AbsoluteEnvironmentPath("XDG_CONFIG_HOME");
  if (!config.empty()) return config;
  const std::string home = HomeFolder();
  if (home.empty()) return {};
  return WithTrailingSlash(home) + ".config";
}

}  // namespace

std::string GetSpecialFolder(int folderId) {
  switch (folderId) {
    case CSIDL_APPDATA:
      return WithTrailingSlash(UserConfigFolder());
    case CSIDL_COMMON_APPDATA:
      return "/var/lib/";
    case CSIDL_PROGRAM_FILES:
      return "/usr/lib/";
    default:
      return {};
  }
}

std::string ExecutablePath() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

char PathDelimiter() { return '/'; }

}  // namespace linkdesk
