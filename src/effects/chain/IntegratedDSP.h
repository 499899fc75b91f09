#pragma once
// A running built-in effect (equaliser, compressor, gain) of one chain item. The manager creates
// it when the item starts, with the item and the channel, switches it on (SetDSP(true)) and
// applies the item's Params (UpdateDSP); the settings windows call UpdateDSP after every change;
// the manager switches it off (SetDSP(false)) and destroys it when the item stops.
//
// Attaching to channel 0, as the program's own chain does, gives no effect handle (HFX stays 0):
// the equaliser and the compressor then ignore UpdateDSP, the gain only stores its level.
//
// Thread: UI thread only (the gain's sample procedure runs on the audio thread, see
// IntegratedDSPGain.h). Not copyable. The item must outlive the object.

#include <cstdint>

namespace linkdesk {

class TDSPItemC;

// Every built-in effect is attached with this priority, like every other effect of the chain.
inline constexpr int32_t kEffectPriority = 49;

class TIntegratedDSP {
 public:
  TIntegratedDSP(TDSPItemC& inD, uint32_t inChan) : FD(inD), Chan(inChan) {}
  virtual ~TIntegratedDSP() = default;
  TIntegratedDSP(const TIntegratedDSP&) = delete;
  TIntegratedDSP& operator=(const TIntegratedDSP&) = delete;

  // Attaches the effect to the channel (A true) or detaches it (A false).
  virtual void SetDSP(bool A) = 0;
  // Applies the item's Params to the attached effect.
  virtual void UpdateDSP() = 0;

  // The attached effect or sample procedure; 0 when none.
  uint32_t GetHFX() const { return HFX; }
  uint32_t GetChan() const { return Chan; }

 protected:
  TDSPItemC& FD;
  uint32_t HFX = 0;
  const uint32_t Chan;
};

}  // namespace linkdesk
