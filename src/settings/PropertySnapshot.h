#pragma once
// What a configuration object held when its file was last read or written, so that a later save
// can tell which properties this program changed since and merge just those into the file as
// another program may have left it meanwhile.
//
// Properties are compared in the form the settings text writer gives them and named as the file
// names them, in lower case and dotted ("vstfolder.strings" for a string list). The writer, the
// reader and the reset of a property that a writer leaves out all walk the object's one property
// description (Persistent.h), so the comparison can never drift from the file.
//
// Not thread-safe; used by the thread that owns the object.

#include <map>
#include <set>
#include <string>

#include "settings/Persistent.h"
#include "settings/SettingsTextTree.h"

namespace linkdesk {

class TPropertySnapshot {
 public:
  // Records object as it is now. file: the text it was read from or written as (its property
  // names tell which properties the file held); empty when there was no file.
  void Take(TComponent& object, const TextObject& file = {});
  bool Taken() const { return taken_; }

  // The properties whose written form differs now from the record, a property that is written
  // now or was written then but not both included. Only meaningful once Taken().
  std::set<std::string> Changed(TComponent& object) const;

  // Gives object the values that file holds for every property outside keep, as if it had been
  // read afresh: a collection that file gives empty is emptied, and a property that the recorded
  // file held but file leaves out (another program's writer left it out as empty, zero or its
  // default) is set to that unwritten value. Properties in keep stay as they are.
  void Rebase(TComponent& object, const TextObject& file, const std::set<std::string>& keep) const;

 private:
  bool taken_ = false;
  std::map<std::string, TextValue> written_;  // name -> value as the writer writes it
  std::set<std::string> inFile_;              // names the file held
};

}  // namespace linkdesk
