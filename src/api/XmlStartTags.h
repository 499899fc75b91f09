#pragma once
// Walks the start tags (and empty-element tags) of an XML text. The reply is not validated: the
// walk stops quietly where the text stops being well-formed, and what was seen until then counts.

#include <functional>
#include <string_view>

namespace linkdesk {

// Expat's attribute list: name, value, name, value, ..., null.
using TXmlAttributes = const char* const*;

// Calls onStartTag for every start tag in document order, at any depth. text is UTF-8 (any
// encoding declaration in it is overridden: the reply was decoded already). Entity and character
// references in attribute values are resolved, white space in them normalised.
void ForEachStartTag(std::string_view text,
                     const std::function<void(const char* name, TXmlAttributes attrs)>& onStartTag);

// The value of the attribute named exactly name, or null.
const char* FindAttribute(TXmlAttributes attrs, std::string_view name);

// Tag names are compared without regard to ASCII case.
bool SameTagName(const char* name, std::string_view wanted);

}  // namespace linkdesk
