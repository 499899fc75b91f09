#pragma once
// The core's UTF-8 strings and the UTF-16 strings of the Windows API, and the system's message
// for a Windows error code.

#include <string>
#include <string_view>

namespace linkdesk {

// UTF-16 of text; bytes that are not UTF-8 become U+FFFD.
std::wstring WideFromUtf8(std::string_view text);

// UTF-8 of text; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

// The system's message for a Windows error code, followed by the code:
// "The system cannot find the file specified. (2)".
std::string WindowsErrorText(unsigned long code);

}  // namespace linkdesk
