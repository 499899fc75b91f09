#pragma once
// 8-bit texts that libraries hand out or take in the system's code page. On Linux that code page
// is UTF-8, and bytes that are not valid UTF-8 come from Windows programs and are read as
// Windows-1252; on Windows it is the system's ANSI code page (GetACP).

#include <cstddef>
#include <string>

namespace linkdesk {

// The UTF-8 form of the terminated text (at most maxLength bytes are read); "" for null.
std::string FromSystemCodePage(const char* text, size_t maxLength);

// text (UTF-8) in the system's code page; a character the code page lacks becomes its
// replacement ("?" on Windows).
std::string ToSystemCodePage(const std::string& text);

}  // namespace linkdesk
