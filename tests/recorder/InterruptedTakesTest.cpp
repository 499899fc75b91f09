/*
 * Tests finding and resolving takes that a killed recorder left as ".flac.part" files.
 * FindInterruptedTakes scans a folder and lists each leftover with the frames and sample rate read
 * from it. It passes over kept ".flac" files, other ".part" files and the partial file of a writer
 * still recording. KeepInterruptedTake salvages a leftover under its name without ".part",
 * numbered if that name is taken, and DiscardInterruptedTake deletes it.
 */
#include "recorder/InterruptedTakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "recorder/FlacTakeReader.h"
#include "recorder/FlacTakeWriter.h"
#include "support/NoiseFlac.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

constexpr uint32_t kRate = 48000;

class InterruptedTakesTest : public testing::Test {
 protected:
  // What a killed takebooth leaves: the partial file as far as it was written, never finished.
  std::string Interrupted(const std::string& name, size_t bytes) {
    std::string written;
    {
      TFlacTakeWriter writer(folder_.File("source.flac"), kRate, 1);
      const std::vector<float> samples = test::Noise(kRate, 1, 0.5f);
      writer.Write(samples.data(), kRate);
      // Copied while the writer is still open; when the scope ends without Keep, the writer
      // removes its own partial file.
      written = test::ReadFile(writer.PartialPath());
    }
    const std::string path = folder_.File(name);
    // The clamp lets a cut longer than what was written copy the whole file.
    test::WriteFile(path, written.substr(0, std::min(bytes, written.size())));
    return path;
  }

  test::TempDir folder_;
};

TEST_F(InterruptedTakesTest, FindsLeftoversButNotTakesBeingRecorded) {
  const std::string later = Interrupted("VT 2026-12-16 14-05-00.flac.part", 100000);
  const std::string earlier = Interrupted("VT 2026-12-16 14-03-22.flac.part", 60000);
  const std::string empty = Interrupted("VT 2026-12-16 14-06-00.flac.part", 0);
  test::WriteFile(folder_.File("VT 2026-12-16 13-00-00.flac"), "a kept take");
  test::WriteFile(folder_.File("notes.part"), "not a take");
  // Its partial file is open and growing, so it must not be listed as interrupted.
  TFlacTakeWriter live(folder_.File("VT 2026-12-16 14-07-00.flac"), kRate, 1);

  const std::vector<TInterruptedTake> takes = FindInterruptedTakes(folder_.Path());
  // Three: both cut takes and the empty one. The kept take, notes.part and the live writer's file
  // are left out.
  ASSERT_EQ(takes.size(), 3u);
  EXPECT_EQ(takes[0].PartialPath, earlier);
  EXPECT_EQ(takes[1].PartialPath, later);
  EXPECT_EQ(takes[2].PartialPath, empty);
  EXPECT_EQ(takes[0].SampleRate, kRate);
  EXPECT_GT(takes[0].Frames, 0u);
  EXPECT_GT(takes[1].Frames, takes[0].Frames);
  // A zero-byte file has no stream header, so no rate can be read from it.
  EXPECT_EQ(takes[2].SampleRate, 0u);  // nothing to keep of it

  // A missing folder gives an empty list rather than an error.
  EXPECT_TRUE(FindInterruptedTakes(folder_.File("no such folder")).empty());
}

TEST_F(InterruptedTakesTest, KeptTakeIsSalvagedUnderItsNameAndDiscardedOneIsGone) {
  const std::string partial = Interrupted("VT 2026-12-16 14-03-22.flac.part", 100000);
  test::WriteFile(folder_.File("VT 2026-12-16 14-03-22.flac"), "took the name meanwhile");
  const TInterruptedTake take = FindInterruptedTakes(folder_.Path()).at(0);

  const std::string kept = KeepInterruptedTake(take);
  // The name without ".part" was taken meanwhile, so the salvaged take gets " (2)" and the other
  // file is untouched.
  EXPECT_EQ(kept, folder_.File("VT 2026-12-16 14-03-22 (2).flac"));
  EXPECT_EQ(ReadFlacTake(kept).Frames(), take.Frames);
  EXPECT_FALSE(std::filesystem::exists(partial));
  EXPECT_EQ(test::ReadFile(folder_.File("VT 2026-12-16 14-03-22.flac")), "took the name meanwhile");

  const std::string other = Interrupted("VT 2026-12-16 14-05-00.flac.part", 100);
  // After the first take was kept, the new leftover is the only one listed.
  DiscardInterruptedTake(FindInterruptedTakes(folder_.Path()).at(0));
  EXPECT_FALSE(std::filesystem::exists(other));
  EXPECT_TRUE(FindInterruptedTakes(folder_.Path()).empty());
}

}  // namespace
}  // namespace linkdesk
