/*
 * Checks the text helpers of the effect windows: turning a value into a scaled integer position,
 * formatting a bar value with decimals, unit and sign, labelling band frequencies and labelling
 * equalizer gains. Each test is a table of inputs and expected outputs, and a failing row prints
 * its input.
 */
#include "effects/presets/EffectWindowText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace linkdesk {
namespace {

TEST(EffectWindowTextTest, ScaledPositionsRoundHalvesToEven) {
  const struct {
    double value;
    int32_t prec;
    int32_t position;
  } cases[] = {
      {4, 0, 4},
      {-16, 0, -16},
      {2.5, 0, 2},
      {3.5, 0, 4},
      {-2.5, 0, -2},
      {-3.5, 0, -4},
      {0.5, 0, 0},
      {2.6, 0, 3},
      {1.0, 1, 10},
      {20.0, 1, 200},
      {2.45, 1, 24},
      {1.1f, 1, 11},
      {0.25, 1, 2},
      {0.35, 1, 4},
      {1e12, 0, std::numeric_limits<int32_t>::max()},
      {-1e12, 0, std::numeric_limits<int32_t>::min()},
      {std::nan(""), 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaledPosition(c.value, c.prec), c.position) << c.value << " prec " << c.prec;
  }
}

// The value gets prec decimals, the separator string in place of the point (a two-byte UTF-8 one
// works too), a blank and then the unit. So an empty unit leaves a trailing blank. With showSign,
// zero and positive values get a "+".
TEST(EffectWindowTextTest, BarValuesShowDecimalsUnitAndSign) {
  const struct {
    double value;
    int32_t prec;
    const char* unit;
    bool showSign;
    const char* separator;
    const char* label;
  } cases[] = {
      {4, 0, "dB", false, ".", "4 dB"},
      {-16, 0, "dB", false, ".", "-16 dB"},
      {5, 1, "", false, ".", "5.0 "},
      {2.5, 1, "", false, ",", "2,5 "},
      {4, 0, "dB", true, ".", "+4 dB"},
      {0, 0, "dB", true, ".", "+0 dB"},
      {-3, 0, "dB", true, ".", "-3 dB"},
      {1000, 0, "ms", false, ",", "1000 ms"},
      {12.25, 2, "x", false, "\xC2\xB7",
       "12\xC2\xB7"
       "25 x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatBarValue(c.value, c.prec, c.unit, c.showSign, c.separator), c.label) << c.value;
  }
}

// Below 1000 the hertz are shown as they are. From 1000 up they are divided by 1000 and truncated,
// with a "K", so 1500 shows "1K".
TEST(EffectWindowTextTest, BandFrequenciesShowHertzOrWholeThousands) {
  const struct {
    int32_t hertz;
    const char* label;
  } cases[] = {{31, "31"},     {999, "999"},   {1000, "1K"},   {1500, "1K"},
               {16000, "16K"}, {18000, "18K"}, {20000, "20K"}, {25000, "25K"}};
  for (const auto& c : cases) EXPECT_EQ(FormatBandFrequency(c.hertz), c.label) << c.hertz;
}

// The label shows the negated position, with "+" for positive results. Negating the int32 minimum
// gives 2147483648, which does not fit int32 but must still appear in full.
TEST(EffectWindowTextTest, EqGainLabelsShowTheNegatedPosition) {
  const struct {
    int32_t position;
    const char* label;
  } cases[] = {{0, "0"},     {-3, "+3"},  {2, "-2"},
               {-20, "+20"}, {20, "-20"}, {std::numeric_limits<int32_t>::min(), "+2147483648"}};
  for (const auto& c : cases) EXPECT_EQ(EqGainLabel(c.position), c.label) << c.position;
}

}  // namespace
}  // namespace linkdesk
