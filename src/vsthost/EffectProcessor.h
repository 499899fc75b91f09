#pragma once
// A started plug-in's sound: its processReplacing over interleaved float samples, in place, in
// blocks of the block size announced to it. Plug-in input i takes channel i (silence past the
// channel count); channel c takes plug-in output c, wrapping around when the plug-in has fewer
// outputs (a mono plug-in feeds both sides).
//
// Construction allocates the plug-in's buffers; Process allocates nothing and takes no lock.

#include <cstdint>
#include <vector>

#include "vsthost/PluginModule.h"

namespace linkdesk::vsthost {

// Block size announced to plug-ins; longer buffers are processed in blocks of this size.
inline constexpr int32_t kPluginBlockSize = 512;

// Announces sampleRate and the block size, then switches the effect on (effMainsChanged). What the
// plug-in raises reaches the caller as std::runtime_error.
void StartEffect(TPluginModule& module, float sampleRate);

class TEffectProcessor {
 public:
  TEffectProcessor(AEffect* effect, uint32_t chans);

  void Process(float* samples, uint32_t frames);

 private:
  AEffect* effect_;
  uint32_t chans_;
  std::vector<std::vector<float>> inputs_;
  std::vector<std::vector<float>> outputs_;
  std::vector<float*> inputPointers_;
  std::vector<float*> outputPointers_;
};

}  // namespace linkdesk::vsthost
