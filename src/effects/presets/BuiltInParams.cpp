/*
 * Converts between Params text lines and the built-in effects' numeric settings. Each line is
 * parsed with 0 as the fallback and clamped to its window's range; the writers format each value
 * back as one line.
 */
#include "effects/presets/BuiltInParams.h"

#include <algorithm>

#include "effects/chain/EffectNumbers.h"

namespace linkdesk {

namespace {

float Clamped(float value, TValueRange range) { return std::clamp(value, range.Min, range.Max); }

}  // namespace

int32_t ClampEqGain(int32_t gain, int32_t range) {
  // A negative range counts as 0, which also keeps std::clamp's lower bound not above its upper:
  // gain 7 with range -5 gives limit 0 and so 0.
  const int32_t limit = std::max(range, 0);
  return std::clamp(gain, -limit, limit);
}

TEqBandGains ReadEqGains(const std::vector<std::string>& params, int32_t range) {
  TEqBandGains gains{};
  const size_t count = std::min(params.size(), gains.size());
  for (size_t i = 0; i < count; ++i) gains[i] = ClampEqGain(ParseIntegerOrZero(params[i]), range);
  return gains;
}

std::vector<std::string> EqParamsFromGains(std::span<const int32_t> gains) {
  std::vector<std::string> params;
  params.reserve(gains.size());
  for (const int32_t gain : gains) params.push_back(std::to_string(gain));
  return params;
}

std::optional<TCompressorValues> ReadCompressorParams(const std::vector<std::string>& params) {
  // Any other line count rejects the whole set instead of padding with zeros, unlike the equaliser
  // reader.
  if (params.size() != kCompressorValues) return std::nullopt;
  TCompressorValues values{};
  for (size_t i = 0; i < values.size(); ++i) {
    values[i] = Clamped(ParseSingleOrZero(params[i]), kCompressorRanges[i]);
  }
  return values;
}

float ReadGainParam(const std::vector<std::string>& params) {
  return params.size() == 1 ? Clamped(ParseSingleOrZero(params[0]), kGainRange) : 0.0f;
}

std::vector<std::string> ParamsFromValues(std::span<const float> values) {
  std::vector<std::string> params;
  params.reserve(values.size());
  for (const float value : values) params.push_back(FormatParamValue(value));
  return params;
}

}  // namespace linkdesk
