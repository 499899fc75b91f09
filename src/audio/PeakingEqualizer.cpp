#include "audio/PeakingEqualizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/ChannelSelector.h"

namespace linkdesk {
namespace {

// Filter memory this small only costs time (subnormal arithmetic) once the input falls silent.
constexpr double kSilentMemory = 1e-30;

// A band whose octave edges reach half the sample rate has no digital counterpart: the bandwidth
// form overflows (every sample NaN) or lifts the whole spectrum. So the centre stays at most
// kHighestCentre and the upper edge at most kHighestEdge of half the sample rate, the band
// narrowed as needed. Both as fractions of half the sample rate (pi on the digital axis).
constexpr double kHighestCentre = 0.98;
constexpr double kHighestEdge = 0.995;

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
      memory_(static_cast<size_t>(kMaxBands) * ((chans + 1) / 2) * 2, TPair{}) {}

bool TPeakingEqualizer::SetParameters(const void* params) {
  const auto& p = *static_cast<const TPeakEqParams*>(params);
  if (!Valid(p)) return false;
  const bool active = p.gain != 0 && p.center < freq_ / 2.0;
  TBiquad filter;
  if (active) {
    // Peaking filter of the audio EQ cookbook; the octave bandwidth is measured on the warped
    // (digital) frequency axis, hence the w0 / sin(w0) factor.
    constexpr double pi = std::numbers::pi;
    const double a = std::pow(10.0, p.gain / 40.0);
    const double w0 = std::min(2 * pi * p.center / freq_, kHighestCentre * pi);
    const double cosW0 = std::cos(w0);
    const double sinW0 = std::sin(w0);
    const double octaves = std::min<double>(p.bandwidth, 2 * std::log2(kHighestEdge * pi / w0));
    const double alpha = p.q > 0 ? sinW0 / (2 * p.q)
                                 : sinW0 * std::sinh(std::numbers::ln2 / 2 * octaves * w0 / sinW0);
    const double a0 = 1 + alpha / a;
    filter = TBiquad{(1 + alpha * a) / a0, -2 * cosW0 / a0, (1 - alpha * a) / a0, -2 * cosW0 / a0,
                     (1 - alpha / a) / a0};
    for (const double c : {filter.B0, filter.B1, filter.B2, filter.A1, filter.A2}) {
      if (!std::isfinite(c)) return false;
    }
  }
  records_[p.band] = p;
  TBand& band = bands_[p.band];
  band.Selector = p.channel;
  band.Active = active;
  if (active) band.Filter = filter;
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
  const uint32_t pairs = (chans_ + 1) / 2;
  for (int32_t b = 0; b < kMaxBands; ++b) {
    if (bands[b].Active && !wasActive_[b]) {
      std::fill_n(Memory(b, 0), pairs * 2, TPair{});
    }
    wasActive_[b] = bands[b].Active;
  }
  for (uint32_t pair = 0; pair < pairs; ++pair) ProcessPair(bands, pair, samples, frames);
}

TPeakingEqualizer::TPair* TPeakingEqualizer::Memory(int32_t band, uint32_t pair) {
  return &memory_[(static_cast<size_t>(band) * ((chans_ + 1) / 2) + pair) * 2];
}

void TPeakingEqualizer::ProcessPair(const TBands& bands, uint32_t pair, float* samples,
                                    uint32_t frames) {
  const uint32_t left = pair * 2;
  const bool hasRight = left + 1 < chans_;
  TPairFilter filters[kMaxBands];
  int32_t used[kMaxBands];
  int count = 0;
  for (int32_t b = 0; b < kMaxBands; ++b) {
    const TBand& band = bands[b];
    const bool onLeft = band.Active && ChannelSelected(band.Selector, left);
    const bool onRight = band.Active && hasRight && ChannelSelected(band.Selector, left + 1);
    if (!onLeft && !onRight) continue;
    const TBiquad& q = band.Filter;
    const TBiquad pass;
    const TBiquad& l = onLeft ? q : pass;
    const TBiquad& r = onRight ? q : pass;
    const TPair* memory = Memory(b, pair);
    filters[count] =
        TPairFilter{TPair{l.B0, r.B0}, TPair{l.B1, r.B1}, TPair{l.B2, r.B2}, TPair{l.A1, r.A1},
                    TPair{l.A2, r.A2}, memory[0],         memory[1]};
    used[count++] = b;
  }
  if (count == 0) return;

  // Each frame runs through all bands, so the bands' recursions overlap in the processor
  // instead of waiting on each other.
  float* frame = samples + left;
  for (uint32_t f = 0; f < frames; ++f, frame += chans_) {
    TPair x = {frame[0], hasRight ? frame[1] : 0.0};
    for (int i = 0; i < count; ++i) {
      TPairFilter& q = filters[i];
      const TPair y = q.B0 * x + q.S1;
      q.S1 = q.B1 * x - q.A1 * y + q.S2;
      q.S2 = q.B2 * x - q.A2 * y;
      x = y;
    }
    frame[0] = static_cast<float>(x[0]);
    if (hasRight) frame[1] = static_cast<float>(x[1]);
  }

  for (int i = 0; i < count; ++i) {
    TPair* memory = Memory(used[i], pair);
    memory[0] = filters[i].S1;
    memory[1] = filters[i].S2;
    for (TPair* value : {&memory[0], &memory[1]}) {
      for (int lane = 0; lane < 2; ++lane) {
        if (std::fabs((*value)[lane]) < kSilentMemory) (*value)[lane] = 0;
      }
    }
  }
}

}  // namespace linkdesk
