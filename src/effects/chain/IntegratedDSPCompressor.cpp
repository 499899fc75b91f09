#include "effects/chain/IntegratedDSPCompressor.h"

#include "audio/AudioChannels.h"
#include "effects/chain/DSPItem.h"
#include "effects/chain/EffectNumbers.h"

namespace linkdesk {

void TIntegratedDSPCompressor::SetDSP(bool A) {
  if (A) {
    if (HFX == 0) HFX = BASS_ChannelSetFX(Chan, kFxCompressor2, kEffectPriority);
    return;
  }
  BASS_ChannelRemoveFX(Chan, HFX);
  HFX = 0;
}

void TIntegratedDSPCompressor::UpdateDSP() {
  if (HFX == 0 || FD.Params.size() != 5) return;
  const auto line = [this](size_t i) { return ParseSingleOrZero(FD.Params[i]); };
  TCompressor2Params params;
  params.gain = line(0);
  params.threshold = line(1);
  params.ratio = line(2);
  params.attack = line(3);
  params.release = line(4);
  params.channel = -1;
  BASS_FXSetParameters(HFX, &params);
}

}  // namespace linkdesk
