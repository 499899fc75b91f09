/*
 * Tests reading and writing the takebooth settings file. A missing file gives the defaults, every
 * setting round-trips, and a value that cannot be used reads as its default.
 */
#include "recorder/TakeBoothSettings.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace linkdesk {
namespace {

void ExpectDefaults(const TTakeBoothSettings& settings) {
  EXPECT_TRUE(settings.Normalise.On);
  EXPECT_EQ(settings.Normalise.TargetLufs, -23.0);
  EXPECT_EQ(settings.Normalise.CeilingDbtp, -1.0);
  EXPECT_EQ(settings.Trim.ThresholdDb, -45.0);
  EXPECT_EQ(settings.Trim.LeadMs, 150.0);
  EXPECT_EQ(settings.Trim.TailMs, 250.0);
}

TEST(TakeBoothSettingsTest, EverySettingRoundTripsAndAMissingFileGivesTheDefaults) {
  test::TempDir folder;
  const std::string path = folder.File(kTakeBoothSettingsFile);
  ExpectDefaults(ReadTakeBoothSettings(path));

  // Braces follow member order: Trim as threshold, lead and tail; Normalise as on, target and
  // ceiling.
  const TTakeBoothSettings changed{{-52.5, 80, 400}, {false, -16, -2.5}};
  WriteTakeBoothSettings(path, changed);
  const TTakeBoothSettings read = ReadTakeBoothSettings(path);
  EXPECT_EQ(read.Normalise.On, false);
  EXPECT_EQ(read.Normalise.TargetLufs, -16.0);
  EXPECT_EQ(read.Normalise.CeilingDbtp, -2.5);
  EXPECT_EQ(read.Trim.ThresholdDb, -52.5);
  EXPECT_EQ(read.Trim.LeadMs, 80.0);
  EXPECT_EQ(read.Trim.TailMs, 400.0);
}

TEST(TakeBoothSettingsTest, ValuesThatCannotBeUsedReadAsTheDefault) {
  test::TempDir folder;
  const std::string path = folder.File(kTakeBoothSettingsFile);
  struct Case {
    const char* key;
    const char* value;
  };
  // Empty, non-numeric, comma decimal, trailing unit, targets out of range, non-finite, negative
  // or huge margins, hexadecimal and a non-boolean switch. Each of them must fall back to the
  // default.
  for (const Case& c : {Case{"TargetLUFS", ""}, Case{"TargetLUFS", "abc"},
                        Case{"TargetLUFS", "-23,5"}, Case{"TargetLUFS", "-23 LUFS"},
                        Case{"TargetLUFS", "5"}, Case{"TargetLUFS", "-71"},
                        Case{"CeilingDBTP", "nan"}, Case{"CeilingDBTP", "inf"},
                        Case{"TrimLeadMs", "-1"}, Case{"TrimTailMs", "1e9"},
                        Case{"TrimThresholdDBFS", "0x10"}, Case{"Normalise", "yes"}}) {
    SCOPED_TRACE(testing::Message() << c.key << "=" << c.value);
    // Each file holds one key, so ExpectDefaults also shows that the keys absent from it default.
    test::WriteFile(path, std::string("[Take]\n") + c.key + "=" + c.value + "\n");
    ExpectDefaults(ReadTakeBoothSettings(path));
  }
}

}  // namespace
}  // namespace linkdesk
