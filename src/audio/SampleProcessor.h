#pragma once
// What a channel runs on the samples it delivers: sample procedures and effects.
//
// Threading: Process runs on the thread that pulls the channel's data; it allocates nothing and
// takes no lock. An effect's SetParameters and GetParameters run on the controlling thread, at
// the same time as Process, and reach it as an atomic snapshot.

#include <cstdint>

namespace linkdesk {

class TSampleProcessor {
 public:
  virtual ~TSampleProcessor() = default;
  // Processes frames frames of interleaved float samples in place.
  virtual void Process(float* samples, uint32_t frames) = 0;
};

class TChannelEffect : public TSampleProcessor {
 public:
  // params points to the effect type's record; false when its values cannot apply.
  virtual bool SetParameters(const void* params) = 0;
  // Fills the record params points to; false when there is nothing to read back.
  virtual bool GetParameters(void* params) const = 0;
};

}  // namespace linkdesk
