#pragma once
// Conversions between the UTF-8 strings of the core and the code units the settings text works
// with: its "#" codes and its line lengths count UTF-16 units, and files without a byte-order mark
// may come from the station's Windows programs, which write Windows-1252.

#include <string>
#include <string_view>

namespace linkdesk {

// Every valid UTF-8 sequence becomes its code point; every other byte is read as the
// Windows-1252 character it stands for, so no byte is ever lost or rejected.
std::u32string DecodeUtf8OrWindows1252(std::string_view bytes);

// UTF-16 units of text, decoded as above.
std::u16string Utf8ToUtf16(std::string_view text);

// UTF-8 of units; a surrogate without its partner becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);

// UTF-8 of UTF-16 text given as bytes in the given order; a surrogate without its partner and an
// odd last byte become U+FFFD, and decoding goes on in step.
std::string Utf16BytesToUtf8(std::string_view bytes, bool littleEndian);

// UTF-8 of a whole text file: UTF-8 or UTF-16 (little or big endian) when it starts with that
// byte-order mark (the mark is dropped), otherwise decoded as DecodeUtf8OrWindows1252 does. An odd
// last byte of UTF-16 text becomes U+FFFD.
std::string DecodeTextFile(std::string_view bytes);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace linkdesk
