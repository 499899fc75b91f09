/*
 * Tests the FLAC take writer. Samples go into a ".part" file beside the target, and the take gets
 * its name only on Keep, which never replaces an existing file and picks a numbered name instead.
 * Discard, or a writer that is finished or destroyed without Keep, leaves no file, and an empty
 * take cannot be kept. Errors name the take's file and the system's reason. The full-disk case
 * runs in a death-test child, so its file size limit and ignored SIGXFSZ never reach the test
 * process.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "recorder/FlacTakeReader.h"
#include "recorder/FlacTakeWriter.h"
#include "recorder/RecorderError.h"
#include "support/NoiseFlac.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

constexpr uint32_t kRate = 48000;

using test::Noise;

// Counts a folder's entries, which shows that a writer left neither a partial nor a finished file
// behind.
size_t FilesIn(const std::string& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                           std::filesystem::directory_iterator()));
}

class FlacTakeWriterTest : public ::testing::Test {
 protected:
  test::TempDir folder_;
  // Initialised from folder_, which is declared first and so is constructed first; declaring path_
  // above it would call File on a TempDir not yet built.
  std::string path_ = folder_.File("VT 2026-12-16 14-03-22.flac");
};

TEST_F(FlacTakeWriterTest, KeptTakeDecodesToTheSamplesWrittenAndOnlyThenHasItsName) {
  for (const uint32_t channels : {1u, 2u}) {
    std::vector<float> samples = Noise(kRate, channels, 0.9f);
    // Decoding shows the clip: 1.5 becomes the largest positive 24-bit code, 8388607/8388608,
    // while -1.5 becomes exactly -1.
    samples[0] = 1.5f;  // beyond full scale: clipped
    samples[1] = -1.5f;
    {
      TFlacTakeWriter writer(path_, kRate, channels);
      // 100 blocks of 480 frames (10 ms) make one second at 48000 Hz.
      for (uint32_t at = 0; at < kRate; at += 480) {
        writer.Write(samples.data() + static_cast<size_t>(at) * channels, 480);
      }
      EXPECT_EQ(writer.Frames(), kRate);
      EXPECT_FALSE(std::filesystem::exists(path_));
      // Until Keep the stream is unfinished, so even the partial file it writes does not read as a
      // take.
      EXPECT_THROW(ReadFlacTake(writer.PartialPath()), ERecorderError);  // not complete yet
      EXPECT_EQ(writer.Keep(), path_);
    }
    // The writer has gone out of scope after Keep, and the partial file was renamed rather than
    // copied.
    EXPECT_FALSE(std::filesystem::exists(path_ + ".part"));
    const TDecodedTake take = ReadFlacTake(path_);
    EXPECT_EQ(take.SampleRate, kRate);
    EXPECT_EQ(take.Channels, channels);
    EXPECT_EQ(take.BitsPerSample, 24u);
    ASSERT_EQ(take.Frames(), kRate);
    EXPECT_FLOAT_EQ(take.Samples[0], 8388607.0f / 8388608.0f);
    EXPECT_FLOAT_EQ(take.Samples[1], -1.0f);
    for (size_t i = 2; i < samples.size(); ++i) {
      // Every other sample must survive within one 24-bit step.
      ASSERT_NEAR(take.Samples[i], samples[i], 1.0 / 8388608.0) << i;
    }
    // Frees the name so that the next channel count's Keep is not given a numbered name.
    std::filesystem::remove(path_);
  }
}

TEST_F(FlacTakeWriterTest, DiscardOrAnUnkeptTakeLeavesNothing) {
  const std::vector<float> samples = Noise(4800, 2, 0.5f);
  {
    TFlacTakeWriter writer(path_, kRate, 2);
    writer.Write(samples.data(), 4800);
    writer.Discard();
    EXPECT_EQ(FilesIn(folder_.Path()), 0u);
  }
  {
    TFlacTakeWriter writer(path_, kRate, 2);
    writer.Write(samples.data(), 4800);
    // Finish without Keep, then destruction, removes the partial file too.
    writer.Finish();
  }
  EXPECT_EQ(FilesIn(folder_.Path()), 0u);
}

TEST_F(FlacTakeWriterTest, AnEmptyTakeIsNeverOfferedNorKept) {
  TFlacTakeWriter writer(path_, kRate, 2);
  writer.Finish();
  EXPECT_TRUE(writer.Finished());
  // Nothing was written, so Keep must refuse with kNothingRecorded and create no file.
  EXPECT_FALSE(writer.Keepable());
  try {
    writer.Keep();
    FAIL() << "an empty take was kept";
  } catch (const ERecorderError& error) {
    EXPECT_STREQ(error.what(), kNothingRecorded);
  }
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(FlacTakeWriterTest, KeepNeverReplacesAFileThatTookTheNameMeanwhile) {
  TFlacTakeWriter writer(path_, kRate, 1);
  const std::vector<float> samples = Noise(480, 1, 0.5f);
  writer.Write(samples.data(), 480);
  test::WriteFile(path_, "another take");
  // The name was taken after the writer started, so Keep adds " (2)" before the extension and the
  // other file keeps its content.
  EXPECT_EQ(writer.Keep(), folder_.File("VT 2026-12-16 14-03-22 (2).flac"));
  EXPECT_EQ(test::ReadFile(path_), "another take");
}

TEST_F(FlacTakeWriterTest, FolderThatCannotHoldTheTakeRaisesWithTheReason) {
  test::WriteFile(folder_.File("file"), "");
  try {
    // A path through a regular file fails with ENOTDIR; the message names only the file, not its
    // folder.
    TFlacTakeWriter writer(folder_.File("file/take.flac"), kRate, 1);
    FAIL() << "no error";
  } catch (const ERecorderError& error) {
    EXPECT_STREQ(error.what(), "Cannot create the take (take.flac): Not a directory.");
  }
}

// Child side of the full-disk test: writes ten seconds of noise under a file size limit (as root
// cannot be refused otherwise). Exits 0 when the first failed write is remembered, Finish
// salvages what came before it, and only that, a valid FLAC, is kept; the failure goes to
// standard error.
[[noreturn]] void WriteIntoAFullDisk(const std::string& path) {
  // With SIGXFSZ ignored, passing the limit makes the write fail with EFBIG instead of killing the
  // child.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  // 256 KiB is far less than ten seconds of stereo noise.
  limit.rlim_cur = limit.rlim_max = 256 * 1024;
  setrlimit(RLIMIT_FSIZE, &limit);
  const std::vector<float> samples = Noise(kRate, 2, 0.9f);  // noise hardly compresses
  TFlacTakeWriter writer(path, kRate, 2);
  int failedWrites = 0;
  for (int second = 0; second < 10; ++second) {
    try {
      writer.Write(samples.data(), kRate);
    } catch (const ERecorderError&) {
      ++failedWrites;  // every write after the first failure fails too
    }
  }
  // Exit code 1 means the limit was never reached, or the writer did not remember the failure.
  if (failedWrites == 0 || !writer.Failure()) std::_Exit(1);
  try {
    writer.Finish();  // libFLAC's finish alone would call the broken stream complete
  } catch (const ERecorderError& error) {
    std::fprintf(stderr, "nothing salvaged: %s\n", error.what());
    std::_Exit(2);
  }
  std::fprintf(stderr, "%s\n", writer.Failure()->c_str());
  const std::string kept = writer.Keep();
  const TDecodedTake take = ReadFlacTake(kept);  // a complete, valid FLAC stream
  // Success needs a kept take that decodes to exactly the frames the writer counts, more than none
  // but fewer than all ten seconds, with no partial file left.
  const bool salvaged = writer.Keepable() && take.Frames() == writer.Frames() &&
                        take.Frames() > 0 && take.Frames() < 10u * kRate &&
                        !std::filesystem::exists(path + ".part");
  std::_Exit(salvaged ? 0 : 3);
}

TEST_F(FlacTakeWriterTest, FullDiskKeepsOnlyTheSalvagedPartAndNamesTheFailure) {
  // The regular expression escapes the parentheses and dots, and "[0-9.]+ s" matches the saved
  // length in seconds.
  EXPECT_EXIT(WriteIntoAFullDisk(path_), ::testing::ExitedWithCode(0),
              "Cannot write the take \\(VT 2026-12-16 14-03-22.flac\\): File too large\\. The take "
              "was saved up to there \\([0-9.]+ s\\) and can be kept\\.");
}

}  // namespace
}  // namespace linkdesk
