/*
 * Turns doubles into decimal text that does not depend on the locale's decimal point. ToDecimal
 * takes the significant digits and exponent from printf's %e output. FormatFixed18 shifts 16 such
 * digits to an integer scaled by 10^18 and prints 18 fraction digits; FormatGeneral15 trims 15
 * digits of trailing zeros and writes them plainly or in exponent form.
 */
#include "settings/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace linkdesk {
namespace {

// The decimal digits (without trailing point) and the exponent of |value| rounded to
// `significant` digits: value = d.ddd * 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal ToDecimal(double value, int significant) {
  char buffer[64];
  // %e with significant - 1 decimals gives exactly significant digits: 1234.5 with 3 prints
  // "1.23e+03", so digits "123" and exponent 3.
  std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, std::fabs(value));
  Decimal result;
  const char* p = buffer;
  // The decimal point of printf follows the locale; only the digits matter here.
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') result.digits.push_back(*p);
  }
  result.exponent = std::atoi(p + 1);
  return result;
}

// Increments a string of decimal digits by one, growing it on overflow ("99" -> "100").
void IncrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

std::string ExponentForm(const Decimal& decimal, bool negative) {
  std::string result = negative ? "-" : "";
  result += decimal.digits.substr(0, 1);
  if (decimal.digits.size() > 1) {
    result += '.';
    result += decimal.digits.substr(1);
  }
  result += 'E';
  result += std::to_string(decimal.exponent);
  return result;
}

}  // namespace

std::string FormatFixed18(double value) {
  constexpr int kSignificant = 16;
  constexpr int kFraction = 18;
  const Decimal decimal = ToDecimal(value, kSignificant);
  // Minus zero is written without a sign.
  const bool negative = std::signbit(value) && value != 0;
  // Values whose rounded exponent is 16 or more are written in exponent form instead.
  if (decimal.exponent >= kSignificant) {
    return ExponentForm(decimal, negative);
  }
  // The digits as an integer scaled by 10^18: shift them left or drop and round the excess.
  std::string scaled = decimal.digits;
  // For 1.5 the digits are "1500000000000000" with exponent 0, so shift is 3 and the 19 digits
  // print as "1.500000000000000000".
  const int shift = decimal.exponent - (kSignificant - 1) + kFraction;
  if (shift >= 0) {
    scaled.append(static_cast<size_t>(shift), '0');
  } else {
    const size_t drop = static_cast<size_t>(-shift);
    if (drop > scaled.size()) {
      scaled = "0";
    } else {
      // Rounds half up on the first dropped digit: 5e-19 drops all 16 digits, leaves "0" and
      // rounds it to 1, giving "0.000000000000000001".
      const bool roundUp = scaled[scaled.size() - drop] >= '5';
      scaled.resize(scaled.size() - drop);
      if (scaled.empty()) scaled = "0";
      if (roundUp) IncrementDigits(scaled);
    }
  }
  // Padded to at least 19 digits so there is always a whole-number part, "0" for values below one.
  if (scaled.size() < kFraction + 1) scaled.insert(0, kFraction + 1 - scaled.size(), '0');
  std::string result = negative ? "-" : "";
  result += scaled.substr(0, scaled.size() - kFraction);
  result += '.';
  result += scaled.substr(scaled.size() - kFraction);
  return result;
}

std::string FormatGeneral15(double value) {
  if (value == 0) return "0";
  Decimal decimal = ToDecimal(value, 15);
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
  const bool negative = value < 0;
  // Exponents outside -5..14 use exponent form, e.g. "1.5E-7".
  if (decimal.exponent >= 15 || decimal.exponent < -5) return ExponentForm(decimal, negative);

  std::string result = negative ? "-" : "";
  const int digitCount = static_cast<int>(decimal.digits.size());
  if (decimal.exponent < 0) {
    result += "0.";
    // 0.00123 has digits "123" and exponent -3, giving "0.", two zeros, then "123".
    result.append(static_cast<size_t>(-decimal.exponent - 1), '0');
    result += decimal.digits;
  } else if (decimal.exponent + 1 >= digitCount) {
    result += decimal.digits;
    result.append(static_cast<size_t>(decimal.exponent + 1 - digitCount), '0');
  } else {
    result += decimal.digits.substr(0, static_cast<size_t>(decimal.exponent + 1));
    result += '.';
    result += decimal.digits.substr(static_cast<size_t>(decimal.exponent + 1));
  }
  return result;
}

}  // namespace linkdesk
