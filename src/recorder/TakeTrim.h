#pragma once
// Where a take's sound begins and ends: the trim marks placed at the first and the last bucket
// of its peak summary that reaches a threshold, widened by a margin before and after (a breath
// before the first word, the last word's decay), within the take.
//
// Any thread; no failures.

#include <cstdint>

#include "recorder/PeakSummary.h"

namespace linkdesk {

struct TTrimSettings {
  double ThresholdDb = -45.0;  // dBFS
  double LeadMs = 150.0;       // kept before the first sound
  double TailMs = 250.0;       // kept after the last sound
};

// The part of a take to keep: frames [Start, End).
struct TTrimMarks {
  uint64_t Start = 0;
  uint64_t End = 0;
  uint64_t Frames() const { return End > Start ? End - Start : 0; }
  // These marks moved inside a take of frames frames.
  TTrimMarks Within(uint64_t frames) const {
    const uint64_t end = End < frames ? End : frames;
    return {Start < end ? Start : end, end};
  }
  bool operator==(const TTrimMarks&) const = default;
};

// The marks for the summary's take; the whole take when nothing in it reaches the threshold.
TTrimMarks FindTrimMarks(const TPeakSummary& summary, uint32_t sampleRate,
                         const TTrimSettings& settings);

// Frames in milliseconds at sampleRate, rounded to the nearest frame.
uint64_t MsToFrames(double milliseconds, uint32_t sampleRate);

}  // namespace linkdesk
