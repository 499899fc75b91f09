#pragma once
// The form that inserts a voice track: user, pass, action=linkdesk, fn, pos and vt (the whole
// file in base64), each value URL-encoded, joined by "&".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "api/FormBody.h"

namespace linkdesk {

// Reads the file at path completely and builds the form; fn is the file's name without its
// folder, pos is sent unchanged. Throws std::system_error when the file can't be opened or read.
std::unique_ptr<TFormBody> BuildInsertForm(std::string_view user, std::string_view pass,
                                           const std::string& path, int32_t pos);

}  // namespace linkdesk
