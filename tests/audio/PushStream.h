#pragma once
// A push stream pulled like a decode stream, freed at the end of the test, and the signals the
// audio tests feed through it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace linkdesk {

class TPushStream {
 public:
  TPushStream(uint32_t freq, uint32_t chans);
  ~TPushStream();
  TPushStream(const TPushStream&) = delete;
  TPushStream& operator=(const TPushStream&) = delete;

  uint32_t Handle() const { return handle_; }
  uint32_t Chans() const { return chans_; }

  // Queues the samples and pulls them back in blocks, through everything attached.
  std::vector<float> RunThrough(const std::vector<float>& samples);

 private:
  uint32_t handle_;
  uint32_t chans_;
};

// A sine of the given frequency and peak amplitude on every channel.
std::vector<float> Sine(double frequency, double amplitude, uint32_t freq, uint32_t chans,
                        size_t frames);
// The RMS level in dB of one channel from frame skip on.
double LevelDb(const std::vector<float>& samples, uint32_t chans, uint32_t channel, size_t skip);

}  // namespace linkdesk
