#pragma once
// Special folders of the shell, mapped to their Linux places.

#include <string>

namespace linkdesk {

// The Windows folder ids the program asks for.
inline constexpr int CSIDL_APPDATA = 0x001a;         // $XDG_CONFIG_HOME, else ~/.config/
inline constexpr int CSIDL_PROGRAM_FILES = 0x0026;   // /usr/lib/ (VST plug-ins live below it)
inline constexpr int CSIDL_COMMON_APPDATA = 0x0023;  // /var/lib/

// The folder's path with a trailing "/", or an empty string when it cannot be determined.
std::string GetSpecialFolder(int folderId);

}  // namespace linkdesk
