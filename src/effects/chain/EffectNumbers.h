#pragma once
// The number texts inside effect settings (the Params lines of a chain item): "." is the decimal
// separator whatever the locale, and a line that does not parse counts as 0.

#include <cstdint>
#include <string>
#include <string_view>

namespace linkdesk {

// A decimal number such as "-3", "2.5", "+.5" or "1E-6" (blanks around it allowed); 0 for any
// other text, including "2,5", and for values that are not finite or out of range.
double ParseDecimalOrZero(std::string_view text);

// ParseDecimalOrZero rounded to a 32-bit float; beyond the float range the largest float of the
// same sign.
float ParseSingleOrZero(std::string_view text);

// A whole number such as "-12" (blanks around it allowed); 0 for any other text and for values
// outside the signed 32-bit range.
int32_t ParseIntegerOrZero(std::string_view text);

// A plug-in's 32-bit parameter, widened exactly, in general format with at most 15 significant
// digits and exponent form below 1E-5 (0.5 -> "0.5", the float nearest 0.1 ->
// "0.100000001490116"). Values that are no number are written "NAN", "INF" or "-INF".
std::string FormatParamValue(float value);

}  // namespace linkdesk
