#include "audio/PeakingEqualizer.h"

#include <cmath>
#include <numbers>

#include "audio/ChannelSelector.h"

namespace linkdesk {
namespace {

// Filter memory this small only costs time (subnormal arithmetic) once the input falls silent.
constexpr double kSilentMemory = 1e-30;

bool Valid(const TPeakEqParams& p) {
  return p.band >= 0 && p.band < TPeakingEqualizer::kMaxBands && std::isfinite(p.center) &&
         p.center > 0 && std::isfinite(p.gain) && std::isfinite(p.q) &&
         std::isfinite(p.bandwidth) && (p.q > 0 || p.bandwidth > 0);
}

}  // namespace

TPeakingEqualizer::TPeakingEqualizer(uint32_t freq, uint32_t chans)
    : freq_(freq),
      chans_(chans),
      published_(TBands{}),
      memory_(static_cast<size_t>(kMaxBands) * chans * 2, 0.0) {}

bool TPeakingEqualizer::SetParameters(const void* params) {
  const auto& p = *static_cast<const TPeakEqParams*>(params);
  if (!Valid(p)) return false;
  records_[p.band] = p;

  TBand& band = bands_[p.band];
  band.Selector = p.channel;
  band.Active = p.gain != 0 && p.center < freq_ / 2.0;
  if (band.Active) {
    // Peaking filter of the audio EQ cookbook; the octave bandwidth is measured on the warped
    // (digital) frequency axis, hence the w0 / sin(w0) factor.
    const double a = std::pow(10.0, p.gain / 40.0);
    const double w0 = 2 * std::numbers::pi * p.center / freq_;
    const double cosW0 = std::cos(w0);
    const double sinW0 = std::sin(w0);
    const double alpha = p.q > 0 ? sinW0 / (2 * p.q)
                                 : sinW0 * std::sinh(std::numbers::ln2 / 2 * p.bandwidth * w0 /
                                                     sinW0);
    const double a0 = 1 + alpha / a;
    band.Filter = TBiquad{(1 + alpha * a) / a0, -2 * cosW0 / a0, (1 - alpha * a) / a0,
                          -2 * cosW0 / a0, (1 - alpha / a) / a0};
  }
  published_.Publish(bands_);
  return true;
}

bool TPeakingEqualizer::GetParameters(void* params) const {
  auto& p = *static_cast<TPeakEqParams*>(params);
  if (p.band < 0 || p.band >= kMaxBands || !records_[p.band]) return false;
  p = *records_[p.band];
  return true;
}

void TPeakingEqualizer::Process(float* samples, uint32_t frames) {
  const TBands& bands = published_.Read();
  for (int32_t b = 0; b < kMaxBands; ++b) {
    if (bands[b].Active && !wasActive_[b]) {
      std::fill_n(memory_.begin() + static_cast<ptrdiff_t>(b) * chans_ * 2, chans_ * 2, 0.0);
    }
    wasActive_[b] = bands[b].Active;
  }

  for (uint32_t ch = 0; ch < chans_; ++ch) {
    // The bands working on this channel, with their memory; each frame runs through all of them,
    // so the bands' recursions overlap in the processor instead of waiting on each other.
    const TBiquad* filters[kMaxBands];
    double* memory[kMaxBands];
    int count = 0;
    for (int32_t b = 0; b < kMaxBands; ++b) {
      if (!bands[b].Active || !ChannelSelected(bands[b].Selector, ch)) continue;
      filters[count] = &bands[b].Filter;
      memory[count] = &memory_[(static_cast<size_t>(b) * chans_ + ch) * 2];
      ++count;
    }
    if (count == 0) continue;

    float* sample = samples + ch;
    for (uint32_t f = 0; f < frames; ++f, sample += chans_) {
      double x = *sample;
      for (int i = 0; i < count; ++i) {
        const TBiquad& q = *filters[i];
        double* s = memory[i];
        const double y = q.B0 * x + s[0];
        s[0] = q.B1 * x - q.A1 * y + s[1];
        s[1] = q.B2 * x - q.A2 * y;
        x = y;
      }
      *sample = static_cast<float>(x);
    }
    for (int i = 0; i < count; ++i) {
      for (int k = 0; k < 2; ++k) {
        if (std::fabs(memory[i][k]) < kSilentMemory) memory[i][k] = 0;
      }
    }
  }
}

}  // namespace linkdesk
