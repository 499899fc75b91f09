#include "effects/presets/BuiltInParams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linkdesk {
namespace {

using Lines = std::vector<std::string>;

TEST(BuiltInParamsTest, EqGainsComeFromTheFirstTwelveLines) {
  const struct {
    Lines params;
    TEqBandGains gains;
  } cases[] = {
      {{}, {}},
      {{"3", "-2", "x", " 4 ", "2.5"}, {3, -2, 0, 4, 0}},
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadEqGains(c.params), c.gains);
  EXPECT_EQ(EqParamsFromGains(std::vector<int32_t>{3, 0, -10}), (Lines{"3", "0", "-10"}));
  EXPECT_EQ(EqParamsFromGains({}), Lines{});
}

TEST(BuiltInParamsTest, CompressorValuesNeedExactlyFiveLines) {
  EXPECT_EQ(ReadCompressorParams({"4", "-16", "5", "10"}), std::nullopt);
  EXPECT_EQ(ReadCompressorParams({"4", "-16", "5", "10", "200", "1"}), std::nullopt);
  EXPECT_EQ(ReadCompressorParams({"4", "-16", "2,5", "1.10000002384186", "x"}),
            (TCompressorValues{4, -16, 0, 1.1f, 0}));
}

TEST(BuiltInParamsTest, GainLevelNeedsExactlyOneLine) {
  const struct {
    Lines params;
    float level;
  } cases[] = {{{}, 0}, {{"-6.5"}, -6.5f}, {{"3,5"}, 0}, {{"3", "4"}, 0}};
  for (const auto& c : cases) EXPECT_EQ(ReadGainParam(c.params), c.level);
}

TEST(BuiltInParamsTest, DecimalValuesAreWrittenWithFifteenSignificantDigits) {
  EXPECT_EQ(ParamsFromValues(kCompressorResetValues), (Lines{"4", "-16", "5", "10", "200"}));
  const float values[] = {2.5f, 1.1f, -0.1f};
  EXPECT_EQ(ParamsFromValues(values), (Lines{"2.5", "1.10000002384186", "-0.100000001490116"}));
  const Lines written = ParamsFromValues(kCompressorResetValues);
  EXPECT_EQ(ReadCompressorParams(written), kCompressorResetValues);
}

}  // namespace
}  // namespace linkdesk
