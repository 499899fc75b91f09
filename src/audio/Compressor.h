#pragma once
// The compressor effect (kFxCompressor2): feed-forward, no look-ahead. A level detector follows
// the largest absolute sample of the selected channels of each frame, rising with the attack
// time and falling with the release time (one-pole smoothing). Above the threshold the level
// is lowered by the ratio; the gain of the record is applied after that, to every frame. The
// gain is recomputed from the detector every kControlFrames frames and moved there in even
// steps, which keeps the transcendental functions off the per-sample path.
//
// Until parameters are set it runs with the record's defaults (threshold -15 dB, ratio 3,
// attack 10 ms, release 200 ms, gain 0 dB). A ratio below 1 counts as 1, attack and release
// below 0 as 0 (instant).
//
// Threading: SetParameters and GetParameters on the controlling thread; the values reach
// Process through a triple buffer. Process allocates nothing and takes no lock.

#include <cstdint>

#include "audio/AudioChannels.h"
#include "audio/SampleProcessor.h"
#include "audio/TripleBuffer.h"

namespace linkdesk {

class TCompressor : public TChannelEffect {
 public:
  static constexpr uint32_t kControlFrames = 16;

  TCompressor(uint32_t freq, uint32_t chans);

  // False when a value is not finite.
  bool SetParameters(const void* params) override;
  bool GetParameters(void* params) const override;
  void Process(float* samples, uint32_t frames) override;

 private:
  struct TSettings {
    int32_t Selector = -1;
    double Threshold = 1;  // linear
    double Slope = 0;      // 1 / ratio - 1: the exponent of the level over the threshold
    double Makeup = 1;     // linear
    double Attack = 1;     // share of the distance the detector moves per frame
    double Release = 1;
  };

  TSettings SettingsOf(const TCompressor2Params& p) const;
  double GainFor(double level, const TSettings& s) const;

  const uint32_t freq_;
  const uint32_t chans_;
  TCompressor2Params record_;  // controlling thread
  TTripleBuffer<TSettings> published_;
  // Processing thread.
  double level_ = 0;
  double gain_ = 1;
  double step_ = 0;
  uint32_t countdown_ = 0;
};

}  // namespace linkdesk
