#pragma once
// Special folders of the shell and the running program's own path. The folders of each
// operating system are in platform/<system>/SpecialFolders.cpp.

#include <string>

namespace linkdesk {

// The Windows folder ids the program asks for (on Linux: $XDG_CONFIG_HOME, else ~/.config/;
// /usr/lib/, where VST plug-ins live below it; /var/lib/).
inline constexpr int CSIDL_APPDATA = 0x001a;
inline constexpr int CSIDL_PROGRAM_FILES = 0x0026;
inline constexpr int CSIDL_COMMON_APPDATA = 0x0023;

// The folder's path with a trailing path delimiter, or an empty string when it cannot be
// determined.
std::string GetSpecialFolder(int folderId);

// The full path of the running executable (UTF-8).
std::string ExecutablePath();

// The separator of folder names in the system's paths: '/' on Linux, '\' on Windows.
char PathDelimiter();

}  // namespace linkdesk
