/*
 * Checks where the preset folders lie and how preset files are decoded. The Settings value of the
 * [Equalizer] or [Compressor] section is hex text of little-endian numbers: four bytes per
 * equalizer gain and eight per compressor value, a double. Parameterised tables write each file
 * into a temporary folder, load it and compare the whole result. In this way they pin both what is
 * accepted and how short or broken text degrades to zeros.
 */
#include "effects/presets/PresetFiles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::TempDir;
using test::WriteFile;

// Zero hex digits, used for padding the expected Settings values.
std::string Zeros(size_t count) { return std::string(count, '0'); }

std::string Repeat(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

TEST(PresetFiles, FoldersLieBelowTheDataFolder) {
  // Each preset folder is appended to the data folder with the platform's separators.
  EXPECT_EQ(GetEqPresetFolder("/data/"), "/data/" + test::NativePath("Presets/Equalizer/"));
  EXPECT_EQ(GetCompressorPresetFolder("/data/"),
            "/data/" + test::NativePath("Presets/Compressor/"));
}

// A missing file and a directory with the file's name both give nullopt.
TEST(PresetFiles, AMissingPresetOrAFolderOfThatNameLoadsNothing) {
  TempDir dir;
  EXPECT_FALSE(LoadEqPreset(dir.Path(), "Warm"));
  EXPECT_FALSE(LoadCompressorPreset(dir.File("Warm.cmp")));
  std::filesystem::create_directories(GetEqPresetFolder(dir.Path()) + "Warm.eqp");
  std::filesystem::create_directories(dir.File("Warm.cmp"));
  EXPECT_FALSE(LoadEqPreset(dir.Path(), "Warm"));
  EXPECT_FALSE(LoadCompressorPreset(dir.File("Warm.cmp")));
}

struct EqLoadCase {
  std::string label;
  std::string content;  // the whole preset file
  TEqPresetGains gains;
};

class EqPresetLoading : public testing::TestWithParam<EqLoadCase> {};

// The file exists, so loading must give a value; decoding problems only shape the gains, and gains
// not read stay zero.
TEST_P(EqPresetLoading, DecodesWhatItCanAndCountsTheRestAsZero) {
  TempDir dir;
  std::filesystem::create_directories(GetEqPresetFolder(dir.Path()));
  WriteFile(GetEqPresetFolder(dir.Path()) + "Warm.eqp", GetParam().content);
  const std::optional<TEqPresetGains> gains = LoadEqPreset(dir.Path(), "Warm");
  ASSERT_TRUE(gains);
  EXPECT_EQ(*gains, GetParam().gains);
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The rows show the following rules. Section, key and hex digits ignore letter case, and quotes
// around the value are dropped. A short value gives only the whole bytes it has, low bytes first,
// so "FEFF" gives 0xFFFE. Decoding stops at a bad digit or a blank, keeping the bytes already
// read. An odd last digit is ignored, a non-ASCII start gives nothing, and gains after the twelfth
// are dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, EqPresetLoading,
    testing::Values(
        EqLoadCase{
            "Example", "[Equalizer]\r\nSettings=03000000FEFFFFFF" + Zeros(80) + "\r\n", {3, -2}},
        EqLoadCase{"LowerCaseNamesAndDigits", "[equalizer]\nsettings=03000000feffffff\n", {3, -2}},
        EqLoadCase{"QuotedValue", "[Equalizer]\nSettings=\"0A000000\"\n", {10}},
        EqLoadCase{"Extremes", "[Equalizer]\nSettings=FFFFFF7F00000080\n", {kMax, kMin}},
        EqLoadCase{"NoKey", "[Equalizer]\nOther=03000000\n", {}},
        EqLoadCase{"KeyInAnotherSection", "[Compressor]\nSettings=03000000\n", {}},
        EqLoadCase{"EmptyValue", "[Equalizer]\nSettings=\n", {}},
        EqLoadCase{"ShortValue", "[Equalizer]\nSettings=0300\n", {3}},
        EqLoadCase{"HalfAGainLowBytesOnly", "[Equalizer]\nSettings=FEFF\n", {0xFFFE}},
        EqLoadCase{
            "BadDigitInsideAGain", "[Equalizer]\nSettings=03000000FEFFGFFF01000000\n", {3, 0xFFFE}},
        EqLoadCase{"OddLastDigitIgnored", "[Equalizer]\nSettings=03000000F\n", {3}},
        EqLoadCase{"BlankInside", "[Equalizer]\nSettings=0A 0B\n", {10}},
        EqLoadCase{"NotAscii", "[Equalizer]\nSettings=\u00E903000000\n", {}},
        EqLoadCase{"EmptyFile", "", {}},
        EqLoadCase{"BinaryGarbage", std::string("\0\x01\xFF[\x80\n=", 8), {}},
        EqLoadCase{"LongerThanThePreset",
                   "[Equalizer]\nSettings=" + Repeat("01000000", 13) + "\n",
                   {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}),
    [](const testing::TestParamInfo<EqLoadCase>& info) { return info.param.label; });

struct CompressorLoadCase {
  std::string label;
  std::string content;
  // Bits are compared rather than doubles, because NaN never compares equal as a double.
  std::array<uint64_t, kCompressorPresetValues> bits;  // the doubles' bit patterns
};

class CompressorPresetLoading : public testing::TestWithParam<CompressorLoadCase> {};

TEST_P(CompressorPresetLoading, DecodesWhatItCanAndCountsTheRestAsZero) {
  TempDir dir;
  WriteFile(dir.File("Warm.cmp"), GetParam().content);
  const std::optional<TCompressorPresetValues> values = LoadCompressorPreset(dir.File("Warm.cmp"));
  ASSERT_TRUE(values);
  std::array<uint64_t, kCompressorPresetValues> bits{};
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = std::bit_cast<uint64_t>((*values)[i]);
  EXPECT_EQ(bits, GetParam().bits);
}

constexpr uint64_t Bits(double value) { return std::bit_cast<uint64_t>(value); }

// Seven bytes fill the low seven bytes and leave the high byte zero, as "000000000000F0" gives
// 0x00F0000000000000. A bad digit ends decoding inside its value. Infinity and NaN bit patterns
// are kept as they are, and values after the fifth are dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, CompressorPresetLoading,
    testing::Values(
        CompressorLoadCase{"Example",
                           "[Compressor]\r\nSettings=000000000000104000000000000030C00000000000"
                           "00144000000000000024400000000000006940\r\n",
                           {Bits(4), Bits(-16), Bits(5), Bits(10), Bits(200)}},
        CompressorLoadCase{"EmptyFile", "", {}},
        CompressorLoadCase{"KeyInAnotherSection", "[Equalizer]\nSettings=0000000000001040\n", {}},
        CompressorLoadCase{"SevenBytesHighByteZero",
                           "[Compressor]\nSettings=000000000000F0\n",
                           {0x00F0000000000000}},
        CompressorLoadCase{"BadDigitInsideAValue",
                           "[Compressor]\nSettings=0000000000001040000000000000F03G\n",
                           {Bits(4), 0x00F0000000000000}},
        CompressorLoadCase{"InfinityAndNaNAsTheyStand",
                           "[Compressor]\nSettings=000000000000F07F000000000000F8FF\n",
                           {0x7FF0000000000000, 0xFFF8000000000000}},
        CompressorLoadCase{
            "LongerThanThePreset",
            "[Compressor]\nSettings=" + Zeros(64) + "000000000000F03F" + "0000000000001040\n",
            {0, 0, 0, 0, Bits(1)}}),
    [](const testing::TestParamInfo<CompressorLoadCase>& info) { return info.param.label; });

}  // namespace
}  // namespace linkdesk
