#pragma once
// A caller's sample procedure attached to a channel: each pulled block is handed to it in
// place, with its own handle, the channel's handle, the length in bytes and the caller's data.

#include <cstdint>

#include "audio/AudioChannels.h"
#include "audio/SampleProcessor.h"

namespace linkdesk {

class TDspProcedure : public TSampleProcessor {
 public:
  TDspProcedure(DSPPROC* proc, void* user, uint32_t channel, uint32_t chans)
      : proc_(proc), user_(user), channel_(channel), chans_(chans) {}

  // Set once the handle is known, before the procedure is attached.
  void SetHandle(uint32_t handle) { handle_ = handle; }

  void Process(float* samples, uint32_t frames) override {
    proc_(handle_, channel_, samples, frames * chans_ * static_cast<uint32_t>(sizeof(float)),
          user_);
  }

 private:
  DSPPROC* const proc_;
  void* const user_;
  const uint32_t channel_;
  const uint32_t chans_;
  uint32_t handle_ = 0;
};

}  // namespace linkdesk
