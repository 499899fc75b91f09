/*
 * Classifies a settings file by reading it whole and parsing it: ENOENT or ENOTDIR gives Missing,
 * other read errors Unreadable, zero bytes Empty and a parser error Malformed; only a successful
 * parse gives Reads together with the parsed text.
 */
#include "settings/FileProbe.h"

#include <cerrno>

#include "settings/SettingsTextParser.h"

namespace linkdesk {

FileProbe ProbeSettingsFile(const std::string& path, SymlinkRule links) {
  FileProbe probe;
  std::string bytes;
  try {
    bytes = ReadWholeFile(path, links);
  } catch (const EFileIoError& error) {
    const bool missing = error.ErrorNumber() == ENOENT || error.ErrorNumber() == ENOTDIR;
    probe.State = missing ? FileReadState::Missing : FileReadState::Unreadable;
    probe.Error = error.what();
    return probe;
  }
  if (bytes.empty()) {
    probe.State = FileReadState::Empty;
    return probe;
  }
  try {
    probe.Text = ParseSettingsText(bytes);
    probe.State = FileReadState::Reads;
  } catch (const EParserError& error) {
    probe.State = FileReadState::Malformed;
    probe.Error = error.what();
  }
  return probe;
}

}  // namespace linkdesk
