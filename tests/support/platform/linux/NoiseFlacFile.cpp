// WriteNoiseFlac on Linux: a take as the recorder writes it.

#include <filesystem>
#include <stdexcept>

#include "recorder/FlacTakeWriter.h"
#include "support/NoiseFlac.h"

namespace linkdesk::test {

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
