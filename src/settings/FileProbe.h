#pragma once
// Whether a settings file reads, without raising: the one test that decides between using a
// file, restoring it from its backup, and leaving it alone.

#include <string>

#include "settings/FileIo.h"
#include "settings/SettingsTextTree.h"

namespace linkdesk {

enum class FileReadState {
  Missing,     // no such file
  Empty,       // holds no byte: nothing in it to keep
  Unreadable,  // exists but cannot be opened or read
  Malformed,   // its text is not valid in the settings format
  Reads,
};

struct FileProbe {
  FileReadState State = FileReadState::Missing;
  std::string Error;  // why it does not read (Unreadable, Malformed)
  TextObject Text;    // the parsed text (Reads)
};

// Reads and parses path. Properties that don't fit the object are no concern here: the tolerant
// reader skips them, so only a text that fails to parse counts as not reading.
FileProbe ProbeSettingsFile(const std::string& path, SymlinkRule links);

}  // namespace linkdesk
