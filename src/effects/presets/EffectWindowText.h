#pragma once
// The numbers the built-in effect windows show: the labelled bars' values, the equaliser's band
// gains and centre frequencies, and the positions of bars that show decimals.
//
// Pure functions; any thread.

#include <cstdint>
#include <string>
#include <string_view>

namespace linkdesk {

// value × 10^prec rounded to the nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4),
// limited to the 32-bit range; 0 for a value that is no number.
int32_t ScaledPosition(double value, int32_t prec);

// value with exactly decimals digits after decimalSeparator (none when decimals is 0), rounded
// as printf does, no group separators ("2.5", "-16", "5,0").
std::string FormatDecimals(double value, int32_t decimals, std::string_view decimalSeparator);

// A labelled bar's value label: the value with prec decimals, a blank and the unit ("4 dB",
// "5.0 " without a unit); with showSign a "+" before values >= 0.
std::string FormatBarValue(double value, int32_t prec, std::string_view unit, bool showSign,
                           std::string_view decimalSeparator);

// A band's centre frequency: the hertz below 1000, else the whole thousands and "K"
// (999 -> "999", 1500 -> "1K", 18000 -> "18K").
std::string FormatBandFrequency(int32_t hertz);

// The gain label of an equaliser slider at position: the slider's top is its minimum, so the
// gain is the negated position ("+3" at -3, "-2" at 2, "0" at 0).
std::string EqGainLabel(int32_t position);

}  // namespace linkdesk
