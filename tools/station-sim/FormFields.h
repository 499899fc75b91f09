#pragma once
// Reading an application/x-www-form-urlencoded body and the base64 text in it.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace linkdesk::sim {

// name -> value as it stands in body (still encoded); the last of equal names wins.
std::map<std::string, std::string_view> SplitFormFields(std::string_view body);

// A form value decoded ("+" is a space, %XX a byte); nothing for a malformed escape.
std::optional<std::string> UrlDecode(std::string_view text);

// The bytes of a form value holding base64 text: escapes are decoded on the way and line breaks
// skipped, without a decoded copy of the text (a voice track is large). Nothing when the value
// is no base64.
std::optional<std::string> DecodeFormBase64(std::string_view value);

}  // namespace linkdesk::sim
