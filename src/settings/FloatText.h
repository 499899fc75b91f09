#pragma once
// The invariant text forms of floating-point values in the settings text ("." as the decimal
// separator whatever the locale).

#include <string>

namespace linkdesk {

// Fixed notation rounded to 16 significant digits with exactly 18 digits after the point
// (-10 -> "-10.000000000000000000"); values of 1e16 and above in exponent form. value is finite.
std::string FormatFixed18(double value);

// The shortest form with at most 15 significant digits, in exponent form below 1e-5 or from 1e15
// on (2.5 -> "2.5", 1e20 -> "1E20"). value is finite.
std::string FormatGeneral15(double value);

}  // namespace linkdesk
