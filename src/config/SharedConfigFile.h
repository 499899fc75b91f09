#pragma once
// One of the configuration files shared with the station's other programs (system.ini,
// player.ini) and its backup copy, as seen by the object that holds its contents.
//
// Other programs may save the file while this one runs, so a save writes only what this program
// changed: the file as it is on disk is read again, the properties this program changed since
// the last read or write are applied to it, and the result is written and becomes the object's
// state. Nothing changed and the file there: nothing is written.
//
// A file that exists but does not read (cannot be opened, or its text is not valid) is restored
// from its backup when the backup reads; when neither reads, a message says so once and the file
// is never written in this run, so it stays for whoever repairs it. The backup is refreshed only
// from a file written from a successful read (or from a first start without either file).
//
// Used by the thread that owns the object (the main thread); no lock.

#include <functional>
#include <string>

#include "settings/PropertySnapshot.h"

namespace linkdesk {

class TSharedConfigFile {
 public:
  // fileName: the file's name in the data folder, e.g. "system.ini".
  explicit TSharedConfigFile(std::string fileName);

  // Reads dataFolder + the file name into object (restored from the backup as above). normalise
  // runs after loading, also when nothing was loaded, before the state is recorded.
  void Read(TComponent& object, const std::string& dataFolder,
            const std::function<void()>& normalise = {});

  // Saves object as above; normalise runs again after the file's values were taken over. A
  // failure is shown as "Error saving file (<fileName>): <message>." and never raised.
  void Save(TComponent& object, const std::string& dataFolder,
            const std::function<void()>& normalise = {});

 private:
  std::string fileName_;
  TPropertySnapshot asRead_;   // the object as last read or written
  bool blocked_ = false;       // the file exists, but neither it nor its backup reads
  bool reported_ = false;      // the message about that was shown
  bool backupAllowed_ = true;  // the object's state comes from a successful read
};

}  // namespace linkdesk
