#pragma once
// Reading an application/x-www-form-urlencoded body and base64 text.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace linkdesk::sim {

// name -> value, both decoded ("+" is a space, %XX a byte). Nothing for a malformed escape.
std::optional<std::map<std::string, std::string>> ParseFormFields(std::string_view body);

// The bytes of base64 text; CR and LF are skipped. Nothing when the text is no base64.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace linkdesk::sim
