/*
 * Helpers for the audio tests: a decode push stream that takes a whole signal at once and hands it
 * back through everything attached, an interleaved sine generator and an RMS level meter.
 */
#include "PushStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/AudioChannels.h"

namespace linkdesk {

TPushStream::TPushStream(uint32_t freq, uint32_t chans)
    : handle_(BASS_StreamCreate(freq, chans, kStreamDecode, kStreamProcPush, nullptr)),
      chans_(chans) {
  EXPECT_NE(handle_, 0u);
}

TPushStream::~TPushStream() { BASS_StreamFree(handle_); }

std::vector<float> TPushStream::RunThrough(const std::vector<float>& samples) {
  const auto bytes = static_cast<uint32_t>(samples.size() * sizeof(float));
  EXPECT_EQ(BASS_StreamPutData(handle_, samples.data(), bytes), static_cast<int32_t>(bytes));
  std::vector<float> out(samples.size());
  // Pulls 1024 frames at a time: one second of stereo at 48 kHz, 96000 samples, is 46 full blocks
  // of 2048 and a last one of 1792, and each pull must return all it asked for.
  const size_t block = 1024 * chans_;
  for (size_t at = 0; at < out.size(); at += block) {
    const size_t count = std::min(block, out.size() - at);
    const auto length = static_cast<uint32_t>(count * sizeof(float));
    EXPECT_EQ(BASS_ChannelGetData(handle_, out.data() + at, length),
              static_cast<int32_t>(length));
  }
  return out;
}

std::vector<float> Sine(double frequency, double amplitude, uint32_t freq, uint32_t chans,
                        size_t frames) {
  std::vector<float> samples(frames * chans);
  for (size_t f = 0; f < frames; ++f) {
    // Each channel of a frame gets the same value, interleaved frame by frame.
    const double phase = 2 * std::numbers::pi * frequency * static_cast<double>(f) / freq;
    std::fill_n(samples.begin() + static_cast<ptrdiff_t>(f * chans), chans,
                static_cast<float>(amplitude * std::sin(phase)));
  }
  return samples;
}

double LevelDb(const std::vector<float>& samples, uint32_t chans, uint32_t channel, size_t skip) {
  double sum = 0;
  size_t count = 0;
  for (size_t i = skip * chans + channel; i < samples.size(); i += chans, ++count) {
    sum += static_cast<double>(samples[i]) * samples[i];
  }
  // Mean of the squares in dB: a sine of peak 0.25 gives 0.03125, about -15.05 dB.
  return 10 * std::log10(sum / static_cast<double>(count));
}

}  // namespace linkdesk
