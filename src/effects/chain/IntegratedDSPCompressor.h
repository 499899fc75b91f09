#pragma once
// The built-in compressor. The item's Params hold five lines: gain (dB), threshold (dB), ratio,
// attack (ms) and release (ms), "." as decimal separator.
// See IntegratedDSP.h for the life cycle and the thread.

#include "effects/chain/IntegratedDSP.h"

namespace linkdesk {

class TIntegratedDSPCompressor : public TIntegratedDSP {
 public:
  using TIntegratedDSP::TIntegratedDSP;

  // true: attaches a compressor unless one is attached (it then stays as it is); false: removes
  // it.
  void SetDSP(bool A) override;
  // Only with an attached compressor and exactly five lines: hands the five values over (a line
  // that does not parse gives 0). Otherwise the compressor keeps its parameters.
  void UpdateDSP() override;
};

}  // namespace linkdesk
