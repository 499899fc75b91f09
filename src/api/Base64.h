#pragma once
// Base64 of a voice track: the RFC 4648 alphabet with "=" padding, and CR LF after every full
// line of 76 output characters, the last one included, also when its padding fills it (inputs of
// 57k, 57k - 1 and 57k - 2 bytes); a shorter last line has no line break. Stateless: safe on any
// thread.

#include <cstddef>
#include <string>
#include <string_view>

namespace linkdesk {

// Input bytes per full output line.
inline constexpr size_t kBase64LineBytes = 57;

// Exact encoded length of size input bytes.
size_t Base64EncodedSize(size_t size);

std::string Base64Encode(std::string_view data);

// The base64 text of data, URL-encoded as a form value, in one pass (a voice track is large):
// the same characters as UrlEncode(Base64Encode(data)). Writes to out, which has room for
// UrlEncodedBase64Room(data.size()) chars, and returns the length written. A long input may be
// encoded piece by piece: every piece but the last must be a multiple of kBase64LineBytes long.
size_t UrlEncodedBase64(std::string_view data, char* out);
size_t UrlEncodedBase64Room(size_t size);

}  // namespace linkdesk
