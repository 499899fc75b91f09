/*
 * Tests the peak summary and FindTrimMarks. The summary keeps the minimum and maximum of each
 * kPeakBucketFrames-frame bucket, over all channels, and shows them as columns spanning any frame
 * range. FindTrimMarks uses it to place start and end marks around the sound above a threshold,
 * widened by lead and tail margins.
 */
#include "recorder/PeakSummary.h"

#include <gtest/gtest.h>

#include <vector>

#include "TakeSignals.h"
#include "recorder/TakeTrim.h"

namespace linkdesk {
namespace {

using test::AppendTone;
using test::kTakeRate;

// Fed as the capture feeds it: blocks of 10 ms.
TPeakSummary SummaryOf(const std::vector<float>& samples, uint32_t channels) {
  TPeakSummary summary;
  // Told the take's length before any Add, as the capture does when a take starts.
  summary.Restart(samples.size() / channels);
  const uint32_t block = kTakeRate / 100;
  for (size_t at = 0; at < samples.size(); at += static_cast<size_t>(block) * channels) {
    const auto frames = static_cast<uint32_t>(
        std::min<size_t>(block, (samples.size() - at) / channels));
    summary.Add(samples.data() + at, frames, channels);
  }
  return summary;
}

TEST(PeakSummaryTest, ColumnsHoldEachSlicesExtremesOverAllChannels) {
  // Stereo: a spike on the left at frame 1000, a dip on the right at frame 30000.
  std::vector<float> samples(2 * 48000, 0.0f);
  samples[2 * 1000] = 0.8f;
  samples[2 * 30000 + 1] = -0.6f;
  const TPeakSummary summary = SummaryOf(samples, 2);
  EXPECT_EQ(summary.Frames(), 48000u);
  EXPECT_EQ(summary.Buckets().size(), 48000u / kPeakBucketFrames);

  // 48000 frames over 4 columns: the spike at frame 1000 falls in column 0 and the dip at 30000 in
  // column 2 (frames 24000-35999).
  std::vector<TPeakColumn> columns(4);  // 12000 frames each
  summary.Columns(0, 48000, columns);
  EXPECT_EQ(columns[0].Max, 0.8f);
  EXPECT_EQ(columns[2].Min, -0.6f);
  EXPECT_EQ(columns[1].Peak(), 0.0f);
  EXPECT_EQ(columns[3].Peak(), 0.0f);

  // More columns than buckets: each column shows the bucket it lies in (frames 29952-30015).
  columns.assign(2000, {});
  // 2000 frames over 2000 columns, so column i is frame 29000+i; columns 952-1015 lie in the
  // bucket that holds the dip.
  summary.Columns(29000, 31000, columns);
  EXPECT_EQ(columns[952].Min, -0.6f);
  EXPECT_EQ(columns[1015].Min, -0.6f);
  EXPECT_EQ(columns[951].Min, 0.0f);
  EXPECT_EQ(columns[1016].Min, 0.0f);

  // A take cut short by its file keeps the summary of what the file holds.
  TPeakSummary truncated = summary;
  // Cutting at 20000 drops the dip at 30000 but keeps the spike at 1000.
  truncated.Truncate(20000);
  EXPECT_EQ(truncated.Frames(), 20000u);
  columns.assign(1, {});
  truncated.Columns(0, 48000, columns);
  EXPECT_EQ(columns[0].Max, 0.8f);
  EXPECT_EQ(columns[0].Min, 0.0f);
}

TEST(TakeTrimTest, MarksGoAroundTheSoundWithTheMargins) {
  struct Case {
    const char* name;
    double leadSilence, tone, tailSilence, amplitude;
    TTrimSettings settings;
    uint64_t start, end;  // expected, ± one 10 ms step
  };
  const TTrimSettings defaults;
  const Case cases[] = {
      {"1 s silence, 2 s tone, 1 s silence", 1, 2, 1, 0.5, defaults, 40800, 156000},
      {"margins of their own", 1, 2, 1, 0.5, {-45, 500, 100}, 24000, 148800},
      {"tone from the first frame to the last", 0, 2, 0, 0.5, defaults, 0, 96000},
      {"margins beyond the take's ends", 0.1, 1, 0.1, 0.5, defaults, 0, 57600},
      {"a tone below the threshold is silence", 1, 2, 1, 0.004, defaults, 0, 192000},
      {"the same tone above a lower threshold", 1, 2, 1, 0.004, {-60, 150, 250}, 40800, 156000},
  };
  // Marks are checked to within one 10 ms step, 480 frames.
  const uint64_t step = kTakeRate / 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> samples;
    AppendTone(samples, c.leadSilence, 0);
    AppendTone(samples, c.tone, c.amplitude);
    AppendTone(samples, c.tailSilence, 0);
    const TTrimMarks marks = FindTrimMarks(SummaryOf(samples, 1), kTakeRate, c.settings);
    EXPECT_NEAR(static_cast<double>(marks.Start), static_cast<double>(c.start), step);
    EXPECT_NEAR(static_cast<double>(marks.End), static_cast<double>(c.end), step);
  }
  // An empty summary gives default marks.
  EXPECT_EQ(FindTrimMarks(TPeakSummary(), kTakeRate, defaults), TTrimMarks{});
}

}  // namespace
}  // namespace linkdesk
