#pragma once
// The system's message for an errno value, followed by the value: "No such file or directory (2)".
// Header-only, so that the VST host library, which links none of the core, can use it too.

#include <string>
#include <system_error>

namespace linkdesk {

inline std::string SystemErrorText(int Code) {
  std::string text = std::system_category().message(Code);
  text += " (";
  text += std::to_string(Code);
  text += ')';
  return text;
}

}  // namespace linkdesk
