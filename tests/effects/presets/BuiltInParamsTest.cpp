/*
 * Checks the conversions between the text lines a built-in effect keeps as parameters and its
 * numbers: equalizer gains, compressor values and a gain level are parsed with clamping and fall
 * back to zero on bad text, and values are written back as lines. Most tests run a table of inputs
 * through one function and compare whole results, so a changed parsing rule shows up as one
 * mismatching row. The last test writes the compressor reset values and reads them back, so both
 * directions must agree.
 */
#include "effects/presets/BuiltInParams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linkdesk {
namespace {

using Lines = std::vector<std::string>;

// Lines that are not a plain integer ("x", "2.5") give 0, while " 4 " still reads as 4, and only
// the first twelve lines count. Each gain is clamped to plus or minus range: with range 10, 400
// gives 10 and the int32 minimum gives -10. With range 2147483647 the minimum clamps to
// -2147483647, whose negation still fits int32. A negative range turns every gain into 0.
TEST(BuiltInParamsTest, EqGainsComeFromTheFirstTwelveLinesWithinTheRange) {
  const struct {
    Lines params;
    int32_t range;
    TEqBandGains gains;
  } cases[] = {
      {{}, 12, {}},
      {{"3", "-2", "x", " 4 ", "2.5"}, 12, {3, -2, 0, 4, 0}},
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"},
       12,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {{"400", "-2147483648", "2147483647", "-11"}, 10, {10, -10, 10, -10}},
      // A hand-edited range: the lowest gain can still be negated.
      {{"-2147483648", "5"}, 2147483647, {-2147483647, 5}},
      {{"-3", "3"}, -5, {0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadEqGains(c.params, c.range), c.gains);
  // Gains are written as one decimal line each, in order, and no gains give no lines.
  EXPECT_EQ(EqParamsFromGains(std::vector<int32_t>{3, 0, -10}), (Lines{"3", "0", "-10"}));
  EXPECT_EQ(EqParamsFromGains({}), Lines{});
}

// Four or six lines give nullopt. With five lines, "2,5" and "x" both end up as 1, the lowest
// value those fields take in the clamping test below. "1.10000002384186" reads back as exactly
// 1.1f.
TEST(BuiltInParamsTest, CompressorValuesNeedExactlyFiveLines) {
  EXPECT_EQ(ReadCompressorParams({"4", "-16", "5", "10"}), std::nullopt);
  EXPECT_EQ(ReadCompressorParams({"4", "-16", "5", "10", "200", "1"}), std::nullopt);
  EXPECT_EQ(ReadCompressorParams({"4", "-16", "2,5", "1.10000002384186", "x"}),
            (TCompressorValues{4, -16, 1, 1.1f, 1}));
}

// The rows pin the bounds of each value in order: -30..30, -30..0, 1..20, 1..1000 and 1..2000.
// Text beyond float range such as 1e39 still clamps to a bound.
TEST(BuiltInParamsTest, CompressorValuesAreClampedToTheWindowsRanges) {
  const struct {
    Lines params;
    TCompressorValues values;
  } cases[] = {
      {{"400", "5", "100", "5000", "9999"}, {30, 0, 20, 1000, 2000}},
      {{"-2147483648", "-400", "-1", "-1", "-1"}, {-30, -30, 1, 1, 1}},
      {{"1e39", "-1e39", "1e39", "1e39", "1e39"}, {30, -30, 20, 1000, 2000}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadCompressorParams(c.params), c.values);
}

// Any count other than one line gives 0, and so does a comma decimal. The level is clamped to
// -30..30, both for the int32 minimum and for 1e39.
TEST(BuiltInParamsTest, GainLevelNeedsExactlyOneLine) {
  const struct {
    Lines params;
    float level;
  } cases[] = {{{}, 0},       {{"-6.5"}, -6.5f},      {{"3,5"}, 0},  {{"3", "4"}, 0},
               {{"400"}, 30}, {{"-2147483648"}, -30}, {{"1e39"}, 30}};
  for (const auto& c : cases) EXPECT_EQ(ReadGainParam(c.params), c.level);
}

// Whole numbers are written without a decimal point. A float such as 1.1f is written as
// "1.10000002384186" because fifteen significant digits show its binary value. That text then
// reads back as the same float, which the round trip below relies on.
TEST(BuiltInParamsTest, DecimalValuesAreWrittenWithFifteenSignificantDigits) {
  EXPECT_EQ(ParamsFromValues(kCompressorResetValues), (Lines{"4", "-16", "5", "10", "200"}));
  const float values[] = {2.5f, 1.1f, -0.1f};
  EXPECT_EQ(ParamsFromValues(values), (Lines{"2.5", "1.10000002384186", "-0.100000001490116"}));
  const Lines written = ParamsFromValues(kCompressorResetValues);
  EXPECT_EQ(ReadCompressorParams(written), kCompressorResetValues);
}

}  // namespace
}  // namespace linkdesk
