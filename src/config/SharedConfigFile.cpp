/*
 * Implements reading and merged saving of one shared settings file. Read sets the blocked_ and
 * backupAllowed_ flags and records a snapshot of what it loaded. Save uses that snapshot to find
 * this program's changes, folds them into the current disk text, writes the file atomically and
 * takes a fresh snapshot. Read must come first for a merge to happen; without a snapshot, Save
 * writes the whole object.
 */
#include "config/SharedConfigFile.h"

#include <exception>

#include "settings/ComponentFile.h"
#include "settings/FileIo.h"
#include "settings/FileProbe.h"
#include "settings/SettingsTextParser.h"
#include "settings/SettingsTextReader.h"
#include "settings/SettingsTextWriter.h"
#include "util/MessageBox.h"

namespace linkdesk {
namespace {

bool Exists(const std::string& path) {
  return LookAt(path, SymlinkRule::Refuse) == PathState::Exists;
}

}  // namespace

TSharedConfigFile::TSharedConfigFile(std::string fileName) : fileName_(std::move(fileName)) {}

void TSharedConfigFile::Read(TComponent& object, const std::string& dataFolder,
                             const std::function<void()>& normalise) {
  const std::string path = dataFolder + fileName_;
  FileProbe file = ProbeSettingsFile(path, SymlinkRule::Follow);
  // The second probe runs only when the restore from the backup succeeded, so file.State then
  // describes the restored file.
  if (file.State != FileReadState::Reads && RestoreFromBackup(path, false)) {
    file = ProbeSettingsFile(path, SymlinkRule::Follow);
  }
  // These flags are reset on every Read, but reported_ is not, so the error box appears at most
  // once per object.
  blocked_ = false;
  backupAllowed_ = true;
  switch (file.State) {
    case FileReadState::Reads:
      ApplyComponentText(object, file.Text);
      break;
    case FileReadState::Missing:
    case FileReadState::Empty:
      // Nothing to lose in the file; a backup that is there but didn't read is kept all the same.
      backupAllowed_ = !Exists(path + ".bak");
      break;
    case FileReadState::Unreadable:
    case FileReadState::Malformed:
      blocked_ = true;
      backupAllowed_ = false;
      if (!reported_) {
        reported_ = true;
        MyMessageBox("Unable to load file " + path + " (" + file.Error +
                         "). Its backup can't be used either. Default settings are used, and the "
                         "file is left unchanged for repair.",
                     "Error", MB_ICONERROR);
      }
      break;
  }
  if (normalise) normalise();
  // The snapshot is recorded after normalise, so values that normalise adds don't count as changes
  // on the next Save.
  asRead_.Take(object, file.State == FileReadState::Reads ? file.Text : TextObject());
}

void TSharedConfigFile::Save(TComponent& object, const std::string& dataFolder,
                             const std::function<void()>& normalise) {
  if (blocked_) return;
  const std::string path = dataFolder + fileName_;
  try {
    if (asRead_.Taken()) {
      const FileProbe disk = ProbeSettingsFile(path, SymlinkRule::Follow);
      const std::set<std::string> changed = asRead_.Changed(object);
      const bool missing =
          disk.State == FileReadState::Missing || disk.State == FileReadState::Empty;
      // For example, if nothing changed but the file was deleted since it was read, missing is
      // true and the object is written again.
      if (changed.empty() && !missing) return;
      // A file damaged since it was read has nothing to merge; ours replaces it whole.
      if (disk.State == FileReadState::Reads) {
        asRead_.Rebase(object, disk.Text, changed);
        if (normalise) normalise();
      }
    }
    const std::string text = WriteComponentText(object);
    WriteFileAtomically(path, text, kSharedFileMode);
    // The snapshot comes from the text just written, so the next Save only sees changes made after
    // this write.
    asRead_.Take(object, ParseSettingsText(text));
    if (backupAllowed_) BackupFile(path);
  } catch (const std::exception& error) {
    std::string text = "Error saving file (";
    text += fileName_;
    text += "): ";
    text += error.what();
    text += ".";
    MyMessageBox(text, "Error", MB_ICONERROR);
  }
}

}  // namespace linkdesk
