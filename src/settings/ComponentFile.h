#pragma once
// The file routines of the settings text format.

#include <sys/types.h>

#include <stdexcept>
#include <string>

#include "settings/Persistent.h"

namespace linkdesk {

// Raised when a file cannot be created, opened, read or written (a stream error).
class EFileStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised when the text is not valid in the settings format (a syntax or encoding error).
class EParserError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes every published property of object to path. The text is built completely in memory and
// replaces the file atomically (temporary file in the same folder, flushed, renamed), so a failed
// save leaves the previous file intact. A replaced file keeps its mode, a new one gets
// newFileMode. Raises EFileStreamError.
void SaveComponentToFile(TComponent& object, const std::string& path, mode_t newFileMode = 0644);

// Parses the whole file, then applies it to object. A syntax error applies nothing
// (EParserError); a file that cannot be opened or read raises EFileStreamError; unknown
// properties and ill-typed values are skipped.
void LoadComponentFromFile(TComponent& object, const std::string& path);

// Copies path to path + ".bak"; a failed copy (a symbolic link at either name included) is
// reported in a message box, nothing is raised.
void BackupFile(const std::string& path);

// Replaces a file that does not read (missing, empty, unopenable, or not valid text) by its
// ".bak" copy when that copy reads; a link named ".bak" is never followed. Returns whether the
// file was replaced. A failed copy is passed over when it is a file-system error (nothing to
// restore), raised again when reRaise is set, and reported in a message box otherwise.
bool RestoreFromBackup(const std::string& path, bool reRaise);

}  // namespace linkdesk
