#pragma once
// Text in a named character set converted to UTF-8 by the system's own converters (iconv on
// Linux, the MLang charset names and the code page converter on Windows). Stateless: safe on any
// thread.

#include <string>
#include <string_view>

namespace linkdesk {

// input, in charset (a MIME/IANA name such as "ISO-8859-1"), as UTF-8. A byte or sequence that
// does not belong to the charset becomes U+FFFD. Throws std::runtime_error ("Unknown character
// set "x" in the server's reply") when the system knows no such charset.
std::string CharsetToUtf8(std::string_view input, const std::string& charset);

// The message for a charset the system doesn't know.
std::string UnknownCharsetMessage(const std::string& charset);

}  // namespace linkdesk
