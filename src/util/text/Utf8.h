#pragma once
// UTF-8 checking: the one validator behind the station server's texts and the settings files'
// decoding.

#include <cstddef>
#include <string>
#include <string_view>

namespace linkdesk {

// Length of the well-formed UTF-8 sequence at the start of text (1 to 4), or 0 when the bytes
// there are not one (stray continuation byte, overlong form, encoded surrogate, cut sequence).
// Plain ASCII is not expected here: callers test for it first.
size_t Utf8SequenceLength(std::string_view text);

// The same, also giving the sequence's code point when it is one.
size_t Utf8SequenceLength(std::string_view text, char32_t& codePoint);

// The replacement character U+FFFD in UTF-8: stands for bytes that are not well-formed UTF-8, as
// the conversion of a lone UTF-16 surrogate gives it.
inline constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";

// text with every ill-formed byte sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view text);

}  // namespace linkdesk
