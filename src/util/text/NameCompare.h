#pragma once
// The program's case-insensitive comparison, for every script, as the station's Windows programs
// compare: file and plug-in names (the shared files may name a file in another letter case than
// the disk), INI section and key names, captions.

#include <string>
#include <string_view>

namespace linkdesk {

// True when a and b are the same text ignoring letter case, for every script (not only ASCII).
// Bytes that are not valid UTF-8 are read as Windows-1252.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

// True when name matches the shell wildcard mask ("dsp_*.dll"), compared without regard to case
// (fnmatch on Linux, PathMatchSpecW on Windows).
bool MatchesFileMask(const std::string& mask, const std::string& name);

// The UTF-8 text with every letter in lower case, for every script: two texts are the same
// ignoring case exactly when their folded forms are equal, so the folded form serves as a key.
// Bytes that are not valid UTF-8 are read as Windows-1252.
std::string CaseFolded(std::string_view text);

// The part of path after its last "/" or "\" (stored paths may come from Windows).
std::string_view FileNamePart(std::string_view path);

}  // namespace linkdesk
