/*
 * Formats the numbers the effect windows show. Bar positions are scaled and rounded half to even
 * into the int32 range, decimal text comes from printf's fixed format with its '.' swapped for the
 * given separator, and frequencies and equaliser gains get short labels.
 */
#include "effects/presets/EffectWindowText.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace linkdesk {

int32_t ScaledPosition(double value, int32_t prec) {
  const double scaled = value * std::pow(10.0, prec);
  if (std::isnan(scaled)) return 0;
  double rounded = std::round(scaled);  // halves away from zero
  // std::round sends halves away from zero, so an odd result at an exact half is stepped back
  // toward zero: 2.5 rounds to 3, which is odd, giving 2; 3.5 rounds to 4 and stays.
  if (std::fabs(scaled - std::trunc(scaled)) == 0.5 && std::fmod(rounded, 2.0) != 0) {
    rounded -= std::copysign(1.0, scaled);
  }
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  // Results beyond the int32 range, infinities included, saturate instead of overflowing the cast.
  if (rounded <= kMin) return std::numeric_limits<int32_t>::min();
  if (rounded >= kMax) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(rounded);
}

std::string FormatDecimals(double value, int32_t decimals, std::string_view decimalSeparator) {
  char buffer[400];
  // A negative decimals count prints none; the large buffer is for doubles whose fixed form needs
  // hundreds of digits.
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals < 0 ? 0 : decimals, value);
  std::string text = buffer;
  if (const size_t point = text.find('.'); point != std::string::npos) {
    text.replace(point, 1, decimalSeparator);
  }
  return text;
}

std::string FormatBarValue(double value, int32_t prec, std::string_view unit, bool showSign,
                           std::string_view decimalSeparator) {
  std::string text = showSign && value >= 0 ? "+" : "";
  text += FormatDecimals(value, prec, decimalSeparator);
  text += ' ';
  text += unit;
  return text;
}

std::string FormatBandFrequency(int32_t hertz) {
  if (hertz < 1000) return std::to_string(hertz);
  std::string text = std::to_string(hertz / 1000);
  text += 'K';
  return text;
}

std::string EqGainLabel(int32_t position) {
  if (position == 0) return "0";
  // Built from the magnitude so that the sign is the label's own, never the number's.
  const int64_t magnitude = std::abs(static_cast<int64_t>(position));
  std::string text = position < 0 ? "+" : "-";
  text += std::to_string(magnitude);
  return text;
}

}  // namespace linkdesk
