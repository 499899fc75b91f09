#include "recorder/FlacSalvage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "api/VoiceTrackCheck.h"
#include "recorder/FlacTakeReader.h"
#include "recorder/FlacTakeWriter.h"
#include "recorder/RecorderError.h"
#include "support/NoiseFlac.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

constexpr uint32_t kRate = 48000;
constexpr uint32_t kFrames = kRate / 2;

// The upload's own check: every frame decodes, the stated length and the MD5 match.
void ExpectUploadable(const std::string& path) {
  const std::string bytes = test::ReadFile(path);
  size_t at = 0;
  EXPECT_NO_THROW(DecodeVoiceTrack(
      [&](char* buffer, size_t size) {
        const size_t n = std::min(size, bytes.size() - at);
        std::copy_n(bytes.data() + at, n, buffer);
        at += n;
        return n;
      },
      "take"));
}

class FlacSalvageTest : public testing::Test {
 protected:
  // A finished take of noise; its bytes and samples.
  void SetUp() override {
    samples_ = test::Noise(kFrames, 2, 0.8f);
    TFlacTakeWriter writer(folder_.File("whole.flac"), kRate, 2);
    writer.Write(samples_.data(), kFrames);
    whole_ = test::ReadFile(writer.Keep());
  }

  std::string Cut(size_t bytes, const std::string& name = "take.flac.part") {
    const std::string path = folder_.File(name);
    test::WriteFile(path, whole_.substr(0, bytes));
    return path;
  }

  void ExpectPrefixOfTheTake(const TDecodedTake& take) {
    for (size_t i = 0; i < take.Samples.size(); ++i) {
      ASSERT_NEAR(take.Samples[i], samples_[i], 1.0 / 8388608.0) << i;
    }
  }

  test::TempDir folder_;
  std::vector<float> samples_;
  std::string whole_;
};

TEST_F(FlacSalvageTest, CutTakeBecomesAValidFileOfItsCompleteFrames) {
  // Halfway (inside a frame), one byte short of the end (the last frame incomplete), whole.
  for (const size_t bytes : {whole_.size() / 2, whole_.size() - 1, whole_.size()}) {
    SCOPED_TRACE(bytes);
    const std::string path = Cut(bytes);
    const TFlacTakeScan salvaged = SalvageFlacTake(path);
    EXPECT_EQ(std::filesystem::file_size(path), salvaged.CompleteBytes);
    EXPECT_LE(salvaged.CompleteBytes, bytes);
    EXPECT_GT(salvaged.Frames, 0u);
    const TDecodedTake take = ReadFlacTake(path);  // checks the MD5 and the stated length
    EXPECT_EQ(take.Frames(), salvaged.Frames);
    EXPECT_EQ(take.TotalFrames, salvaged.Frames);
    ExpectPrefixOfTheTake(take);
    ExpectUploadable(path);
    if (bytes == whole_.size()) {
      EXPECT_EQ(test::ReadFile(path), whole_);  // nothing to mend
    }
  }
  // A frame lost before the end of its last byte: fewer frames than the one-byte-short cut.
  EXPECT_LT(SalvageFlacTake(Cut(whole_.size() / 2)).Frames, kFrames);
  EXPECT_LT(SalvageFlacTake(Cut(whole_.size() - 1)).Frames, kFrames);
}

TEST_F(FlacSalvageTest, NothingAfterADamagedFrameCounts) {
  std::string damaged = whole_;
  damaged[whole_.size() / 2] ^= 0x10;
  const std::string path = folder_.File("damaged.flac");
  test::WriteFile(path, damaged);
  const TFlacTakeScan salvaged = SalvageFlacTake(path);
  EXPECT_EQ(salvaged.Frames, SalvageFlacTake(Cut(whole_.size() / 2)).Frames);
  ExpectPrefixOfTheTake(ReadFlacTake(path));
}

TEST_F(FlacSalvageTest, FileWithoutAStreamHeaderIsRefusedAndLeftAlone) {
  for (const size_t bytes : {size_t{0}, size_t{6}, size_t{30}}) {
    const std::string path = Cut(bytes);
    EXPECT_THROW(SalvageFlacTake(path), ERecorderError) << bytes;
    EXPECT_EQ(std::filesystem::file_size(path), bytes);
  }
  test::WriteFile(folder_.File("text.flac.part"), std::string(4096, 'x'));
  EXPECT_THROW(ScanFlacTake(folder_.File("text.flac.part")), ERecorderError);
}

}  // namespace
}  // namespace linkdesk
