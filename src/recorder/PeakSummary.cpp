/*
 * Keeps one min/max pair per 64-frame bucket. Add extends the last bucket, or opens a new one
 * whenever the running frame count reaches a bucket boundary. Truncate drops whole buckets past a
 * cut, and Columns merges buckets into equal display slices.
 */
#include "recorder/PeakSummary.h"

#include <algorithm>

namespace linkdesk {

void TPeakSummary::Restart(uint64_t reserveFrames) {
  buckets_.clear();
  buckets_.reserve(static_cast<size_t>(reserveFrames / kPeakBucketFrames + 1));
  frames_ = 0;
}

void TPeakSummary::Add(const float* samples, uint32_t frames, uint32_t channels) {
  for (uint32_t frame = 0; frame < frames; ++frame, ++frames_) {
    if (frames_ % kPeakBucketFrames == 0) {
      // A new bucket starts from the frame's first-channel sample, so its min and max begin at a
      // real value rather than 0.
      buckets_.push_back({samples[0], samples[0]});
    }
    TPeakColumn& bucket = buckets_.back();
    for (uint32_t channel = 0; channel < channels; ++channel, ++samples) {
      bucket.Min = std::min(bucket.Min, *samples);
      bucket.Max = std::max(bucket.Max, *samples);
    }
  }
}

void TPeakSummary::Truncate(uint64_t frames) {
  if (frames >= frames_) return;
  // The bucket cut in two keeps the extremes of its whole length: a shade more than the rest.
  frames_ = frames;
  // E.g. a cut at 100 frames keeps ceil(100/64) = 2 buckets.
  buckets_.resize(static_cast<size_t>((frames + kPeakBucketFrames - 1) / kPeakBucketFrames));
}

void TPeakSummary::Columns(uint64_t from, uint64_t to, std::vector<TPeakColumn>& columns) const {
  const size_t count = columns.size();
  to = std::min(to, frames_);
  for (size_t column = 0; column < count; ++column) {
    // E.g. with from 0, to 6400 and 10 columns, column 0 covers frames 0–640, which are buckets 0
    // to 9. When to ≤ from, every column collapses to the bucket holding from.
    const uint64_t first = from + (to > from ? (to - from) * column / count : 0);
    const uint64_t last = from + (to > from ? (to - from) * (column + 1) / count : 0);
    const size_t begin = static_cast<size_t>(first / kPeakBucketFrames);
    const size_t end = std::min(
        buckets_.size(),
        std::max(begin + 1, static_cast<size_t>((last + kPeakBucketFrames - 1) / kPeakBucketFrames)));
    TPeakColumn result;
    // A slice that begins past the last bucket stays the zero column.
    if (begin < end) result = buckets_[begin];
    for (size_t bucket = begin + 1; bucket < end; ++bucket) {
      result.Min = std::min(result.Min, buckets_[bucket].Min);
      result.Max = std::max(result.Max, buckets_[bucket].Max);
    }
    columns[column] = result;
  }
}

}  // namespace linkdesk
