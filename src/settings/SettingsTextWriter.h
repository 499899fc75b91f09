#pragma once
// The writing half of the settings text format.

#include <string>

#include "settings/Persistent.h"

namespace linkdesk {

// The text of component's published properties: an "object" header, one line per written
// property, nested blocks for string lists and collections, "end". Lines end with CR LF and
// indent by two spaces a level; the text is plain ASCII unless a name needs UTF-8, and then it
// starts with the UTF-8 byte-order mark.
std::string WriteComponentText(TComponent& component);

}  // namespace linkdesk
