#include "support/NoiseFlac.h"

#include <filesystem>
#include <random>
#include <stdexcept>

#include "recorder/FlacTakeWriter.h"

namespace linkdesk::test {

std::vector<float> Noise(uint32_t frames, uint32_t channels, float amplitude) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> value(-amplitude, amplitude);
  std::vector<float> samples(static_cast<size_t>(frames) * channels);
  for (float& sample : samples) sample = value(random);
  return samples;
}

uint64_t WriteNoiseFlac(const std::string& path, uint64_t bytes) {
  constexpr uint32_t kRate = 48000;
  constexpr uint32_t kChannels = 2;
  // A second of noise, written again and again: FLAC frames never look back that far.
  const std::vector<float> second = Noise(kRate, kChannels, 0.9f);
  TFlacTakeWriter writer(path, kRate, kChannels);
  while (std::filesystem::file_size(writer.PartialPath()) < bytes)
    writer.Write(second.data(), kRate);
  if (writer.Keep() != path) throw std::runtime_error("a take named " + path + " exists already");
  return writer.Frames();
}

}  // namespace linkdesk::test
