/*
 * Attaches a peaking equaliser to the item's channel, lays out its bands from the system
 * configuration, and sets each band's gain from the item's Params. SetDSP builds every band at 0
 * dB. UpdateDSP then changes gains only, reading each band back first so its centre and bandwidth
 * stay.
 */
#include "effects/chain/IntegratedDSPEq.h"

#include <algorithm>

#include "audio/AudioChannels.h"
#include "config/SystemIni.h"
#include "effects/chain/DSPItem.h"
#include "effects/chain/EffectNumbers.h"
#include "effects/plugins/PluginSetup.h"
#include "effects/presets/BuiltInParams.h"

namespace linkdesk {
namespace {

// The bands in use: the first BandsNum of the configured ones (a hand-edited BandsNum may name
// more than there are).
size_t BandsInUse(const TSystemIni& ini) {
  // For example, BandsNum 12 with 10 configured bands uses 10; a negative BandsNum uses none.
  return std::min(static_cast<size_t>(std::max(ini.BandsNum, 0)), ini.EQBands.Count());
}

}  // namespace

void TIntegratedDSPEq::SetDSP(bool A) {
  if (HFX != 0) {
    BASS_ChannelRemoveFX(Chan, HFX);
    HFX = 0;
  }
  if (!A) return;
  // A fresh effect on each start, so a changed band layout applies from the next start.
  HFX = BASS_ChannelSetFX(Chan, kFxPeakEq, kEffectPriority);
  if (HFX == 0) return;
  const TSystemIni& ini = PluginsSystemIni();
  for (size_t i = 0; i < BandsInUse(ini); ++i) {
    TPeakEqParams band;
    band.band = static_cast<int32_t>(i);
    band.bandwidth = ini.Bandwidth;
    band.q = 0;
    band.center = static_cast<float>(ini.EQBands.Items(i).CenterFreq);
    band.gain = 0;
    band.channel = -1;
    BASS_FXSetParameters(HFX, &band);
  }
}

void TIntegratedDSPEq::UpdateDSP() {
  const TSystemIni& ini = PluginsSystemIni();
  if (HFX == 0 || ini.BandsNum < 0 || FD.Params.size() != static_cast<size_t>(ini.BandsNum)) {
    return;
  }
  for (size_t i = 0; i < BandsInUse(ini); ++i) {
    TPeakEqParams band;
    band.band = static_cast<int32_t>(i);
    if (!BASS_FXGetParameters(HFX, &band)) continue;
    // Whole dB, clamped to the configured range.
    band.gain = static_cast<float>(ClampEqGain(ParseIntegerOrZero(FD.Params[i]), ini.EQRange));
    BASS_FXSetParameters(HFX, &band);
  }
}

}  // namespace linkdesk
