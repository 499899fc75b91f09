/*
 * Applies the built-in gain as a sample procedure on the channel. UpdateDSP writes the level from
 * the item's Params into an atomic in FData. The procedure, running on the audio thread, reads
 * that level for each buffer, so no lock is needed.
 */
#include "effects/chain/IntegratedDSPGain.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioChannels.h"
#include "effects/chain/DSPItem.h"
#include "effects/chain/EffectNumbers.h"
#include "effects/presets/BuiltInParams.h"

namespace linkdesk {

// Treats the buffer as 32-bit floats; length is in bytes, so 4096 bytes are 1024 samples.
void GainDSPProc(uint32_t /*handle*/, uint32_t /*channel*/, void* buffer, uint32_t length,
                 void* user) {
  if (user == nullptr) return;
  const double stored = static_cast<const TGainData*>(user)->Level.load(std::memory_order_relaxed);
  const double level = std::clamp(stored, -60.0, 50.0);
  // dB to amplitude: 6 dB gives about 2.0, -60 dB gives 0.001, and 0 dB gives 1, which skips the
  // loop.
  const double factor = std::pow(10.0, level / 20.0);
  if (factor == 1.0) return;
  float* samples = static_cast<float*>(buffer);
  const uint32_t count = length / sizeof(float);
  for (uint32_t i = 0; i < count; ++i) {
    samples[i] = static_cast<float>(samples[i] * factor);
  }
}

TIntegratedDSPGain::TIntegratedDSPGain(TDSPItemC& inD, uint32_t inChan)
    : TIntegratedDSP(inD, inChan), FData(std::make_unique<TGainData>()) {}

// Detaches before FData is freed, so the procedure never reads freed data.
TIntegratedDSPGain::~TIntegratedDSPGain() { SetDSP(false); }

void TIntegratedDSPGain::SetDSP(bool A) {
  if (A) {
    if (HFX == 0) HFX = BASS_ChannelSetDSP(Chan, GainDSPProc, FData.get(), kEffectPriority);
    return;
  }
  BASS_ChannelRemoveDSP(Chan, HFX);
  HFX = 0;
}

void TIntegratedDSPGain::UpdateDSP() {
  if (FD.Params.size() != 1) return;
  // Clamped into kGainRange; a line that does not parse gives 0 dB.
  FData->Level.store(
      std::clamp(ParseDecimalOrZero(FD.Params[0]), double{kGainRange.Min}, double{kGainRange.Max}),
      std::memory_order_relaxed);
}

}  // namespace linkdesk
