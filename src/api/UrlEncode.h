#pragma once
// The URL encoding of every value the client sends (query credentials and form fields).
// Letters, digits and ! $ ' ( ) * - . @ _ stay as they are, a space becomes "+", every other
// character goes out as "%" and two upper-case hex digits per UTF-8 byte. Ill-formed UTF-8 goes
// out as U+FFFD. Stateless: safe on any thread.

#include <string>
#include <string_view>

namespace linkdesk {

std::string UrlEncode(std::string_view text);

// Appends the encoded text to out.
void AppendUrlEncoded(std::string& out, std::string_view text);

}  // namespace linkdesk
