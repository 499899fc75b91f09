#pragma once
// The built-in gain: the program's own sample procedure, attached to the channel with the level
// record as its user data. The item's Params hold one line, the level in dB ("." as decimal
// separator).
//
// Threads: SetDSP and UpdateDSP on the UI thread (see IntegratedDSP.h); GainDSPProc on the audio
// library's processing thread at the same time. Level is one aligned 8-byte value, stored once
// by UpdateDSP and read once per call of GainDSPProc, without a lock.

#include <atomic>
#include <cstdint>
#include <memory>

#include "effects/chain/IntegratedDSP.h"

namespace linkdesk {

struct TGainData {
  std::atomic<double> Level{0.0};  // dB
};
static_assert(std::atomic<double>::is_always_lock_free);
static_assert(alignof(std::atomic<double>) == 8);

// Multiplies length / 4 interleaved 32-bit float samples in place by 10^(Level / 20), the level
// limited to -60 ... +50 dB; no clipping. Returns at once, leaving the buffer bit for bit as it
// is, when user is null or the factor is exactly 1 (0 dB). No allocation, no lock.
void GainDSPProc(uint32_t handle, uint32_t channel, void* buffer, uint32_t length, void* user);

class TIntegratedDSPGain : public TIntegratedDSP {
 public:
  TIntegratedDSPGain(TDSPItemC& inD, uint32_t inChan);
  // Detaches the procedure before its level record goes.
  ~TIntegratedDSPGain() override;

  // true: attaches the procedure unless it is attached; false: detaches it.
  void SetDSP(bool A) override;
  // With exactly one line: stores it as the level (0 when it does not parse), attached or not.
  void UpdateDSP() override;

  double Level() const { return FData->Level.load(std::memory_order_relaxed); }

 private:
  std::unique_ptr<TGainData> FData;
};

}  // namespace linkdesk
