#include "support/NoiseFlac.h"

#include <random>

namespace linkdesk::test {

std::vector<float> Noise(uint32_t frames, uint32_t channels, float amplitude) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> value(-amplitude, amplitude);
  std::vector<float> samples(static_cast<size_t>(frames) * channels);
  for (float& sample : samples) sample = value(random);
  return samples;
}

}  // namespace linkdesk::test
