#pragma once
// The peaking equaliser effect (kFxPeakEq): up to kMaxBands bands, each one biquad per selected
// channel from the audio EQ cookbook's peaking filter. A band's record gives its centre (Hz),
// gain (dB) and width: q when it is not 0, else the bandwidth in octaves. Bands with 0 dB gain,
// or with a centre at or above half the sample rate, pass the sound unchanged and cost nothing.
// Close below half the sample rate a band is moved down and narrowed so that it stays finite and
// local (see PeakingEqualizer.cpp).
//
// Threading: SetParameters and GetParameters on the controlling thread; the coefficients are
// computed there and reach Process through a triple buffer. Process allocates nothing and takes
// no lock. A band that starts to work starts from silence in its filter memory.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "audio/AudioChannels.h"
#include "audio/SampleProcessor.h"
#include "audio/TripleBuffer.h"

namespace linkdesk {

class TPeakingEqualizer : public TChannelEffect {
 public:
  static constexpr int32_t kMaxBands = 64;

  TPeakingEqualizer(uint32_t freq, uint32_t chans);

  // False for a band index outside 0 .. kMaxBands - 1, a centre that is not above 0, neither a q
  // nor a bandwidth above 0, or a record that gives coefficients that are not finite; the band
  // then stays as it was.
  bool SetParameters(const void* params) override;
  // Reads the band named by the record's band index; false when that band was never set.
  bool GetParameters(void* params) const override;
  void Process(float* samples, uint32_t frames) override;

 private:
  struct TBiquad {
    double B0 = 1, B1 = 0, B2 = 0, A1 = 0, A2 = 0;
  };
  struct TBand {
    bool Active = false;
    int32_t Selector = -1;
    TBiquad Filter;
  };
  using TBands = std::array<TBand, kMaxBands>;

  // Channels are filtered in pairs, one in each lane of a two-value vector, which halves the
  // work for stereo. The vector type is the one gcc and clang both offer.
  using TPair = double __attribute__((vector_size(16)));
  // One band on one pair of channels: coefficients (the identity in a lane the band does not
  // select) and the filter memory, side by side for the inner loop.
  struct TPairFilter {
    TPair B0, B1, B2, A1, A2;
    TPair S1, S2;
  };

  // The two memory values of a band on a pair of channels.
  TPair* Memory(int32_t band, uint32_t pair);
  void ProcessPair(const TBands& bands, uint32_t pair, float* samples, uint32_t frames);

  const uint32_t freq_;
  const uint32_t chans_;
  // Controlling thread.
  std::array<std::optional<TPeakEqParams>, kMaxBands> records_;
  TBands bands_;
  TTripleBuffer<TBands> published_;
  // Processing thread: filter memory per band and channel pair.
  std::array<bool, kMaxBands> wasActive_{};
  std::vector<TPair> memory_;
};

}  // namespace linkdesk
