#pragma once
// A response body as text: decoded with the charset named in the Content-Type header, UTF-8 when
// none is named. Stateless: safe on any thread.

#include <string>
#include <string_view>

namespace linkdesk {

// The charset parameter of a Content-Type value ("text/xml; charset=ISO-8859-1"), unquoted;
// empty when there is none.
std::string CharsetOf(std::string_view contentType);

// body converted to UTF-8. Bytes that don't belong to the charset become U+FFFD. Throws
// std::runtime_error when the charset is unknown to the system.
std::string DecodeBodyText(std::string_view body, std::string_view contentType);

}  // namespace linkdesk
