#pragma once
// Names of voice-track takes: "VT 2026-12-16 14-03-22.flac", from the local date and time at
// which the take started.

#include <ctime>
#include <string>

namespace linkdesk {

// The file name for a take started at localTime.
std::string TakeFileName(const std::tm& localTime);

// folder + "/" + name, or, when a file of that name exists, the same name with " (2)", " (3)",
// ... before ".flac": two takes started in the same second never share a name.
std::string UnusedTakePath(const std::string& folder, const std::string& name);

// Gives the finished file partialPath its take name: path, or, when a file took that name
// meanwhile, the next unused one as UnusedTakePath gives it; never replaces a file. Flushes the
// folder and returns the path the take got. Raises std::system_error with the system's code.
std::string RenameToTakeName(const std::string& partialPath, const std::string& path);

}  // namespace linkdesk
