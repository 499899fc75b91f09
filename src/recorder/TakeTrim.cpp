/*
 * Turns a take's peak summary into trim marks, in whole buckets, around its loud part, widened by
 * lead and tail margins converted from milliseconds.
 */
#include "recorder/TakeTrim.h"

#include <algorithm>
#include <cmath>

namespace linkdesk {

uint64_t MsToFrames(double milliseconds, uint32_t sampleRate) {
  // Negative times count as 0; 150 ms at 48000 Hz gives 7200 frames.
  return static_cast<uint64_t>(std::llround(std::max(0.0, milliseconds) * sampleRate / 1000.0));
}

TTrimMarks FindTrimMarks(const TPeakSummary& summary, uint32_t sampleRate,
                         const TTrimSettings& settings) {
  const uint64_t frames = summary.Frames();
  const auto threshold = static_cast<float>(std::pow(10.0, settings.ThresholdDb / 20.0));
  const auto& buckets = summary.Buckets();
  const auto loud = [threshold](const TPeakColumn& bucket) { return bucket.Peak() >= threshold; };
  const auto first = std::find_if(buckets.begin(), buckets.end(), loud);
  if (first == buckets.end()) return {0, frames};
  const auto last = std::find_if(buckets.rbegin(), buckets.rend(), loud);
  const uint64_t soundStart = static_cast<uint64_t>(first - buckets.begin()) * kPeakBucketFrames;
  // rend() - last is the last loud bucket's index plus one, so the end is that bucket's far edge,
  // capped at frames when the last bucket is partial.
  const uint64_t soundEnd = std::min(
      frames, static_cast<uint64_t>(buckets.rend() - last) * kPeakBucketFrames);
  const uint64_t lead = MsToFrames(settings.LeadMs, sampleRate);
  return {soundStart > lead ? soundStart - lead : 0,
          std::min(frames, soundEnd + MsToFrames(settings.TailMs, sampleRate))};
}

}  // namespace linkdesk
