#pragma once
// Lists the published properties of a configuration object as text lines, one per property in
// the order the object describes them, with kind, current value and stream default, e.g.
//   ArtworkSize: int = 350 (stream default 350)
//   CrossfadeCurve: enum = csParabolaDown of csLine|csParabolaDown|csParabolaUp
//   EQBands: collection of 12
//   EQBands[0].CenterFreq: int = 31
// Tests compare these lines with the tables of the configuration classes.

#include <string>
#include <vector>

#include "settings/Persistent.h"

namespace linkdesk::test {

std::vector<std::string> RecordProperties(TPersistent& object);

// Lines equal, except that an expected line ending in "*" only has to be a prefix (random
// defaults). Reports the first difference.
void ExpectSameProperties(const std::vector<std::string>& actual,
                          const std::vector<std::string>& expected);

// The names of the root object's properties in a saved settings text, in file order; a string
// list shows as "Name.Strings".
std::vector<std::string> SavedPropertyNames(const std::string& text);

// The root properties that a save writes, given the recorded lines: empty strings, zero floats,
// empty string lists and values equal to their stream default are left out.
std::vector<std::string> NamesASaveWrites(const std::vector<std::string>& recorded);

}  // namespace linkdesk::test
