// WriteNoiseFlac on Windows: libFLAC's encoder with the recorder's settings (24 bits, level 5).

#include <FLAC/stream_encoder.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "support/NoiseFlac.h"
#include "util/platform/windows/WideText.h"

namespace linkdesk::test {
namespace {

struct EncoderDeleter {
  void operator()(FLAC__StreamEncoder* encoder) const { FLAC__stream_encoder_delete(encoder); }
};

}  // namespace

uint64_t WriteNoiseFlac(const std::string& path, uint64_t bytes) {
  constexpr uint32_t kRate = 48000;
  constexpr uint32_t kChannels = 2;
  // A second of noise, written again and again: FLAC frames never look back that far.
  const std::vector<float> noise = Noise(kRate, kChannels, 0.9f);
  std::vector<FLAC__int32> second(noise.size());
  for (size_t i = 0; i < noise.size(); ++i)
    second[i] = static_cast<FLAC__int32>(noise[i] * 8388607.0f);

  std::unique_ptr<FLAC__StreamEncoder, EncoderDeleter> encoder(FLAC__stream_encoder_new());
  FLAC__stream_encoder_set_channels(encoder.get(), kChannels);
  FLAC__stream_encoder_set_bits_per_sample(encoder.get(), 24);
  FLAC__stream_encoder_set_sample_rate(encoder.get(), kRate);
  FLAC__stream_encoder_set_compression_level(encoder.get(), 5);
  // The encoder takes the file over and closes it when it finishes.
  FILE* file = _wfopen(WideFromUtf8(path).c_str(), L"w+b");
  if (file == nullptr) throw std::runtime_error("cannot create " + path);
  if (FLAC__stream_encoder_init_FILE(encoder.get(), file, nullptr, nullptr) !=
      FLAC__STREAM_ENCODER_INIT_STATUS_OK) {
    std::fclose(file);
    throw std::runtime_error("the FLAC encoder did not start for " + path);
  }
  uint64_t frames = 0;
  while (static_cast<uint64_t>(std::ftell(file)) < bytes) {
    if (!FLAC__stream_encoder_process_interleaved(encoder.get(), second.data(), kRate))
      throw std::runtime_error("the FLAC encoder failed on " + path);
    frames += kRate;
  }
  if (!FLAC__stream_encoder_finish(encoder.get()))
    throw std::runtime_error("the FLAC encoder could not finish " + path);
  return frames;
}

}  // namespace linkdesk::test
