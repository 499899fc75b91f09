#pragma once
// The built-in equaliser: a peaking equaliser whose band layout (number of bands, centre
// frequencies, bandwidth) comes from the system configuration given to InitPlugins and is shared
// by every equaliser item; the item's Params hold one whole-dB gain per band.
// See IntegratedDSP.h for the life cycle and the thread.

#include "effects/chain/IntegratedDSP.h"

namespace linkdesk {

class TIntegratedDSPEq : public TIntegratedDSP {
 public:
  using TIntegratedDSP::TIntegratedDSP;

  // true: replaces an attached equaliser by a new one whose bands all start at 0 dB; false:
  // removes it.
  void SetDSP(bool A) override;
  // Only with an attached equaliser and exactly BandsNum lines: sets band i's gain to line i
  // (whole dB, 0 when it does not parse); a band the library can't report is left alone.
  void UpdateDSP() override;
};

}  // namespace linkdesk
