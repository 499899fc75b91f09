#pragma once
// 8-bit texts that libraries hand out in the system's code page. On Linux that code page is UTF-8;
// bytes that are not valid UTF-8 come from Windows programs and are read as Windows-1252.

#include <cstddef>
#include <string>

namespace linkdesk {

// The UTF-8 form of the terminated text (at most maxLength bytes are read); "" for null.
std::string FromSystemCodePage(const char* text, size_t maxLength);

}  // namespace linkdesk
