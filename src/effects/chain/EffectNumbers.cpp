#include "effects/chain/EffectNumbers.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <system_error>

#include "settings/FloatText.h"

namespace linkdesk {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// from_chars takes a minus but no plus sign; a plus followed by another sign is no number.
std::string_view WithoutPlusSign(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
    text.remove_prefix(1);
  }
  return text;
}

template <class T>
bool ParseWhole(std::string_view text, T& value) {
  text = WithoutPlusSign(TrimBlanks(text));
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

}  // namespace

double ParseDecimalOrZero(std::string_view text) {
  double value = 0;
  if (!ParseWhole(text, value) || !std::isfinite(value)) return 0;
  return value;
}

float ParseSingleOrZero(std::string_view text) {
  const double value = ParseDecimalOrZero(text);
  return static_cast<float>(std::clamp(value, double{-FLT_MAX}, double{FLT_MAX}));
}

int32_t ParseIntegerOrZero(std::string_view text) {
  int32_t value = 0;
  return ParseWhole(text, value) ? value : 0;
}

std::string FormatParamValue(float value) {
  // A misbehaving plug-in may hand out values that are no number; they read back as 0.
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  return FormatGeneral15(static_cast<double>(value));
}

}  // namespace linkdesk
