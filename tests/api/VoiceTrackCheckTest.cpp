// The FLAC checks before an insert: real files from libFLAC's encoder pass with their length;
// anything else is refused with a reason that names the file. The quick check reads nothing but
// the metadata; the whole decode finds a take that is cut short or damaged anywhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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

// Decodes bytes through a reader, as an upload does with the bytes it encodes.
TVoiceTrackFacts Decode(const std::string& bytes, const std::string& name) {
  size_t at = 0;
  return DecodeVoiceTrack(
      [&](char* buffer, size_t size) {
        const size_t n = std::min(size, bytes.size() - at);
        std::memcpy(buffer, bytes.data() + at, n);
        at += n;
        return n;
      },
      name);
}

// flac with STREAMINFO's total samples replaced.
std::string StatingSamples(std::string flac, uint64_t samples) {
  uint64_t packed = 0;
  for (int i = 0; i < 8; ++i) packed = packed << 8 | static_cast<uint8_t>(flac[18 + i]);
  packed = (packed & ~((uint64_t{1} << 36) - 1)) | samples;
  for (int i = 0; i < 8; ++i) flac[18 + i] = static_cast<char>((packed >> (8 * (7 - i))) & 0xFF);
  return flac;
}

TEST(VoiceTrackCheckTest, TheWholeDecodeRefusesATakeCutShortOrDamagedAnywhere) {
  test::TempDir dir;
  const std::string path = dir.File("take.flac");
  const uint64_t frames = test::WriteNoiseFlac(path, 1 << 20);
  const std::string whole = test::ReadFile(path);
  const auto flipped = [&](size_t at) {
    std::string damaged = whole;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
    return damaged;
  };
  const struct {
    const char* what;
    std::string content;
    const char* reason;  // empty: passes
  } cases[] = {
      {"whole", whole, ""},
      {"cut in half", whole.substr(0, whole.size() / 2), "take.flac is incomplete: it should last"},
      {"cut one byte short", whole.substr(0, whole.size() - 1), "take.flac is incomplete"},
      {"header only", MakeFlac(75, 0),
       "take.flac is incomplete: it should last 1:15, but only 0:00"},
      {"a bit flipped mid-way", flipped(whole.size() / 2), "take.flac is damaged: its audio can't"},
      {"a bit flipped near the end", flipped(whole.size() - 3), "take.flac is damaged"},
      // STREAMINFO's MD5 starts at byte 26: the frames decode, their sum differs.
      {"MD5 not matching", flipped(30),
       "take.flac is damaged: its audio does not match the checksum recorded with it."},
      {"states less than it holds", StatingSamples(whole, frames - 4096),
       "take.flac is damaged: it states a length of"},
      {"states more than it holds", StatingSamples(whole, frames + 1), "take.flac is incomplete"},
      {"no FLAC", "Remember the raffle.\n", "take.flac is not a FLAC file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (*c.reason == '\0') {
      EXPECT_EQ(Decode(c.content, "take.flac").TotalSamples, frames);
      continue;
    }
    try {
      Decode(c.content, "take.flac");
      ADD_FAILURE() << "passed";
    } catch (const EVoiceTrackRefused& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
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
