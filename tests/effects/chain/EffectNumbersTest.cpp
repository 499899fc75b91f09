/*
 * Checks how effect parameters move between text and numbers. Decimal and integer lines either
 * parse strictly or count as zero, single-precision reads are clamped to the float range, and
 * FormatParamValue writes floats in a general format that ParseSingleOrZero reads back to the same
 * value.
 */
#include "effects/chain/EffectNumbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace linkdesk {
namespace {

TEST(EffectNumbersTest, DecimalLinesParseWithAPointOrCountAsZero) {
  // Surrounding blanks, a leading sign and an exponent are accepted. A comma, hex digits, inner
  // blanks, a doubled sign, inf, nan and an out-of-range value such as 1e999 each give 0.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"-3", -3},
      {"2.5", 2.5},
      {" 2.5 ", 2.5},
      {"+.5", 0.5},
      {"1E-6", 1e-6},
      {"-4.5e2", -450},
      {"0.100000001490116", 0.100000001490116},
      {"2,5", 0},
      {"", 0},
      {"abc", 0},
      {"1.5x", 0},
      {"++1", 0},
      {"+-1", 0},
      {"inf", 0},
      {"nan", 0},
      {"1e999", 0},
      {"0x10", 0},
      {"1 000", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseDecimalOrZero(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(EffectNumbersTest, SingleValuesStayInTheFloatRange) {
  // The double 0.100000001490116 rounds to the nearest float, 0.1f, so the written form of 0.1f
  // reads back exactly. 1e300 is clamped to FLT_MAX rather than becoming infinity.
  EXPECT_EQ(ParseSingleOrZero("0.100000001490116"), 0.1f);
  EXPECT_EQ(ParseSingleOrZero("1e300"), FLT_MAX);
  EXPECT_EQ(ParseSingleOrZero("-1e300"), -FLT_MAX);
  EXPECT_EQ(ParseSingleOrZero("2,5"), 0.0f);
}

TEST(EffectNumbersTest, WholeNumberLinesParseOrCountAsZero) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"-12", -12}, {"7", 7}, {" +3 ", 3},       {"2147483647", 2147483647},
      {"1.5", 0},   {"", 0},  {"2147483648", 0}, {"x", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseIntegerOrZero(c.text), c.value) << '"' << c.text << '"';
  }
}

// 2e-5 stays in fixed notation while 1e-5 switches to an uppercase E exponent, and NaN and
// infinity are written in capitals.
TEST(EffectNumbersTest, ParameterValuesAreWrittenInGeneralFormat) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.5f, "0.5"},
      {1.0f, "1"},
      {0.0f, "0"},
      {0.1f, "0.100000001490116"},
      {-0.75f, "-0.75"},
      {1e-5f, "9.99999974737875E-6"},
      {0.00002f, "0.0000199999994947575"},
      {123456.0f, "123456"},
      {1e20f, "1.00000002004088E20"},
      {std::numeric_limits<float>::quiet_NaN(), "NAN"},
      {-std::numeric_limits<float>::infinity(), "-INF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatParamValue(c.value), c.text) << c.value;
  }
}

TEST(EffectNumbersTest, EveryFloatSurvivesWritingAndReading) {
  for (const float value : {0.1f, 0.3333333f, 1e-7f, -2.5e-6f, 0.99999994f, 12345.678f}) {
    EXPECT_EQ(ParseSingleOrZero(FormatParamValue(value)), value) << value;
  }
}

}  // namespace
}  // namespace linkdesk
