/*
 * Turns the compressor record into per-frame coefficients on the controlling thread and applies
 * them on the processing thread. SettingsOf converts decibels to linear factors and times to
 * one-pole coefficients, which are published through the triple buffer. Process reads the newest
 * snapshot once per block. For each frame it moves gain_ one step toward a target that is
 * recomputed every kControlFrames frames. It then updates the detector level_ from the peak of the
 * selected channels and scales those channels.
 */
#include "audio/Compressor.h"

#include <cmath>

#include "audio/ChannelSelector.h"

namespace linkdesk {
namespace {

double Linear(double decibels) { return std::pow(10.0, decibels / 20.0); }

// Share of the remaining distance a one-pole smoother covers per frame, so that it covers
// 1 - 1/e of a step in the given time.
double Smoothing(double milliseconds, uint32_t freq) {
  if (milliseconds <= 0) return 1;
  // At 48000 Hz and 10 ms, 1 - exp(-1000 / 480000) is about 0.0021 of the remaining gap per frame.
  return 1 - std::exp(-1000.0 / (milliseconds * freq));
}

}  // namespace

TCompressor::TCompressor(uint32_t freq, uint32_t chans)
    : freq_(freq), chans_(chans), published_(SettingsOf(TCompressor2Params{})) {}

TCompressor::TSettings TCompressor::SettingsOf(const TCompressor2Params& p) const {
  // A ratio below 1 becomes 1, which gives slope 0 and no reduction above the threshold.
  const double ratio = p.ratio < 1 ? 1.0 : p.ratio;
  return TSettings{p.channel,        Linear(p.threshold),         1 / ratio - 1, Linear(p.gain),
                   Smoothing(p.attack, freq_), Smoothing(p.release, freq_)};
}

bool TCompressor::SetParameters(const void* params) {
  const auto& p = *static_cast<const TCompressor2Params*>(params);
  if (!std::isfinite(p.gain) || !std::isfinite(p.threshold) || !std::isfinite(p.ratio) ||
      !std::isfinite(p.attack) || !std::isfinite(p.release)) {
    return false;
  }
  record_ = p;
  published_.Publish(SettingsOf(p));
  return true;
}

bool TCompressor::GetParameters(void* params) const {
  *static_cast<TCompressor2Params*>(params) = record_;
  return true;
}

double TCompressor::GainFor(double level, const TSettings& s) const {
  if (level <= s.Threshold) return s.Makeup;
  // With threshold 0.5, ratio 2 (slope -0.5) and level 2, log2(4) is 2, times -0.5 is -1, so the
  // result is makeup times 0.5.
  return s.Makeup * std::exp2(s.Slope * std::log2(level / s.Threshold));
}

void TCompressor::Process(float* samples, uint32_t frames) {
  const TSettings& s = published_.Read();
  const bool all = s.Selector == -1;
  for (uint32_t f = 0; f < frames; ++f, samples += chans_) {
    if (countdown_ == 0) {
      step_ = (GainFor(level_, s) - gain_) / kControlFrames;
      countdown_ = kControlFrames;
    }
    --countdown_;
    gain_ += step_;

    double peak = 0;
    for (uint32_t ch = 0; ch < chans_; ++ch) {
      if (all || ChannelSelected(s.Selector, ch)) peak = std::fmax(peak, std::fabs(samples[ch]));
    }
    level_ += (peak > level_ ? s.Attack : s.Release) * (peak - level_);

    for (uint32_t ch = 0; ch < chans_; ++ch) {
      if (all || ChannelSelected(s.Selector, ch)) {
        samples[ch] = static_cast<float>(samples[ch] * gain_);
      }
    }
  }
  // A detector left this low by silence would otherwise sink into slow subnormal arithmetic.
  if (level_ < 1e-30) level_ = 0;
}

}  // namespace linkdesk
