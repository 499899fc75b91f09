#pragma once
// A take's peak envelope, built block by block while it is recorded, so that the waveform is
// drawn and the trim marks are found without reading the file again: the lowest and the highest
// sample (of all channels) of every bucket of kPeakBucketFrames frames.
//
// Threading: Add on the capture thread while recording; everything else once nothing is added
// any more (the owner hands it over under its own lock). Add allocates only when the buckets
// reserved for a take of ten minutes are used up.

#include <cstdint>
#include <vector>

namespace linkdesk {

inline constexpr uint32_t kPeakBucketFrames = 64;  // 1.3 ms at 48 kHz

struct TPeakColumn {
  float Min = 0.0f;
  float Max = 0.0f;
  float Peak() const { return Max > -Min ? Max : -Min; }
};

class TPeakSummary {
 public:
  // Empties the summary and reserves room for a take of reserveFrames frames.
  void Restart(uint64_t reserveFrames);
  // Interleaved samples of channels channels.
  void Add(const float* samples, uint32_t frames, uint32_t channels);
  // Forgets what lies beyond frames (the part of a take its file could not keep).
  void Truncate(uint64_t frames);

  uint64_t Frames() const { return frames_; }
  // The buckets, the last one possibly partial.
  const std::vector<TPeakColumn>& Buckets() const { return buckets_; }
  // Fills columns with the lowest and highest sample of each of columns.size() equal slices of
  // the frames [from, to); a slice narrower than a bucket shows the bucket it lies in. Allocates
  // nothing.
  void Columns(uint64_t from, uint64_t to, std::vector<TPeakColumn>& columns) const;

 private:
  std::vector<TPeakColumn> buckets_;
  uint64_t frames_ = 0;
};

}  // namespace linkdesk
