// The FLAC check before an insert: real files from libFLAC's encoder pass with their length;
// anything else is refused with a reason that names the file, and nothing but the metadata is
// read.

#include <gtest/gtest.h>

#include <system_error>

#include "ApiTestHelpers.h"
#include "api/VoiceTrackCheck.h"
#include "support/NoiseFlac.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::MakeFlac;

TEST(VoiceTrackCheckTest, AnEncodedTakePassesWithItsLength) {
  test::TempDir dir;
  const std::string path = dir.File("VT 14-03.flac");
  const uint64_t frames = test::WriteNoiseFlac(path, 1 << 20);
  const TVoiceTrackFacts facts = CheckVoiceTrack(path);
  EXPECT_EQ(facts.SampleRate, 48000u);
  EXPECT_EQ(facts.Channels, 2u);
  EXPECT_EQ(facts.TotalSamples, frames);
  EXPECT_EQ(facts.DurationSeconds(), static_cast<int64_t>((frames + 24000) / 48000));
}

// STREAMINFO with the given rate and total samples, as MakeFlac writes it otherwise.
std::string FlacWith(uint64_t rate, uint64_t samples) {
  std::string flac = MakeFlac(1);
  const uint64_t packed = (rate << 44) | (uint64_t{1} << 41) | (uint64_t{15} << 36) | samples;
  for (int i = 0; i < 8; ++i) flac[18 + i] = static_cast<char>((packed >> (8 * (7 - i))) & 0xFF);
  return flac;
}

TEST(VoiceTrackCheckTest, RefusesWhatIsNoUsableFlacWithTheFilesName) {
  const struct {
    const char* name;
    std::string content;
    const char* reason;  // empty: passes
  } cases[] = {
      {"header only.flac", MakeFlac(75), ""},
      {"notes.flac", "Remember to mention the raffle at ten.\n", "is not a FLAC file"},
      {"empty.flac", "", "is not a FLAC file"},
      {"mp3.flac", "ID3\x04" + std::string(200, '\0'), "is not a FLAC file"},
      {"no length.flac", FlacWith(44100, 0), "does not state its length"},
      {"rate zero.flac", FlacWith(0, 44100), "FLAC"},
      // A decoder that hunts for a signature would find this one a mebibyte in.
      {"late signature.flac", std::string(1 << 20, 'x') + MakeFlac(3), "is not a FLAC file"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    const std::string path = dir.File(c.name);
    test::WriteFile(path, c.content);
    if (*c.reason == '\0') {
      EXPECT_EQ(CheckVoiceTrack(path).DurationSeconds(), 75) << c.name;
      continue;
    }
    try {
      CheckVoiceTrack(path);
      ADD_FAILURE() << c.name << " passed";
    } catch (const EVoiceTrackRefused& e) {
      const std::string text = e.what();
      EXPECT_EQ(text.rfind(c.name, 0), 0u) << text;
      EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
  }
}

TEST(VoiceTrackCheckTest, AFileThatCannotBeOpenedRaisesTheSystemsError) {
  test::TempDir dir;
  try {
    CheckVoiceTrack(dir.File("gone.flac"));
    ADD_FAILURE() << "no error";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
    EXPECT_NE(std::string(e.what()).find("gone.flac"), std::string::npos);
  }
}

TEST(FormatDurationTest, MinutesBelowAnHourHoursFrom) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {{0, "0:00"}, {75, "1:15"}, {3599, "59:59"}, {3600, "1:00:00"}, {37230, "10:20:30"}};
  for (const auto& c : cases) EXPECT_EQ(FormatDuration(c.seconds), c.text);
}

}  // namespace
}  // namespace linkdesk
