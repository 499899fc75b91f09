#pragma once
// The parsing half of the settings text format.

#include <string_view>

#include "settings/SettingsTextTree.h"

namespace linkdesk {

// Parses the bytes of a settings file into its tree. A UTF-8 byte-order mark is skipped, any
// other mark fails with "ANSI or UTF8 encoding expected"; without a mark, bytes that are not
// UTF-8 are read as Windows-1252. Raises EParserError with the line of the first error. Nesting
// is limited, so hostile input cannot exhaust the stack.
TextObject ParseSettingsText(std::string_view bytes);

}  // namespace linkdesk
