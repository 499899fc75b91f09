#pragma once
// A response body as text: decoded with the charset named in the Content-Type header; when the
// header names none, with the encoding of the body's XML declaration; else as UTF-8. Stateless:
// safe on any thread.

#include <string>
#include <string_view>

namespace linkdesk {

// The charset parameter of a Content-Type value ("text/xml; charset=ISO-8859-1"), unquoted;
// empty when there is none.
std::string CharsetOf(std::string_view contentType);

// The encoding named by the XML declaration at the very start of body, unquoted; empty when
// there is none (a body that starts with a UTF-8 byte order mark is UTF-8 whatever it declares).
std::string XmlDeclaredEncoding(std::string_view body);

// body converted to UTF-8. Bytes that don't belong to the charset become U+FFFD. Throws
// std::runtime_error when the charset is unknown to the system.
std::string DecodeBodyText(std::string_view body, std::string_view contentType);

}  // namespace linkdesk
