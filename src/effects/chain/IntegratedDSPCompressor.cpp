/*
 * Attaches a compressor effect to the item's channel and hands it the five values read from the
 * item's Params.
 */
#include "effects/chain/IntegratedDSPCompressor.h"

#include <optional>

#include "audio/AudioChannels.h"
#include "effects/chain/DSPItem.h"
#include "effects/presets/BuiltInParams.h"

namespace linkdesk {

void TIntegratedDSPCompressor::SetDSP(bool A) {
  if (A) {
    if (HFX == 0) HFX = BASS_ChannelSetFX(Chan, kFxCompressor2, kEffectPriority);
    return;
  }
  // Detaching goes through the stored HFX, which then becomes 0 so a later SetDSP(true) attaches
  // anew.
  BASS_ChannelRemoveFX(Chan, HFX);
  HFX = 0;
}

void TIntegratedDSPCompressor::UpdateDSP() {
  if (HFX == 0) return;
  const std::optional<TCompressorValues> values = ReadCompressorParams(FD.Params);
  if (!values) return;
  TCompressor2Params params;
  params.gain = (*values)[0];
  params.threshold = (*values)[1];
  params.ratio = (*values)[2];
  params.attack = (*values)[3];
  params.release = (*values)[4];
  // -1 applies the settings to every channel of the stream.
  params.channel = -1;
  BASS_FXSetParameters(HFX, &params);
}

}  // namespace linkdesk
