#pragma once
// File paths as the program passes them: UTF-16 (the wide-path flag) or UTF-8.

#include <string>

namespace linkdesk::vsthost {

// A terminated UTF-16 text as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const char16_t* text);

}  // namespace linkdesk::vsthost
