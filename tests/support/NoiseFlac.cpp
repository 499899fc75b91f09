/*
 * Makes test audio. Noise fills an interleaved buffer from a generator with a fixed seed.
 * SilentFlac feeds zero-valued stereo blocks into a libFLAC stream encoder. The encoder's write,
 * seek and tell callbacks keep the output in a string with a movable position. Seeking must work
 * because, on finish, the encoder goes back to the header to write the MD5.
 */
#include "support/NoiseFlac.h"

#include <FLAC/stream_encoder.h>

#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>

namespace linkdesk::test {

std::vector<float> Noise(uint32_t frames, uint32_t channels, float amplitude) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> value(-amplitude, amplitude);
  // Widening to size_t before multiplying keeps large frame counts from wrapping at 32 bits; 1000
  // frames of 2 channels give 2000 samples.
  std::vector<float> samples(static_cast<size_t>(frames) * channels);
  for (float& sample : samples) sample = value(random);
  return samples;
}

namespace {

struct TEncoderFree {
  void operator()(FLAC__StreamEncoder* encoder) const { FLAC__stream_encoder_delete(encoder); }
};

// The stream in memory, with a position: the encoder goes back to write STREAMINFO's MD5.
struct TMemoryStream {
  std::string Bytes;
  size_t At = 0;
};

FLAC__StreamEncoderWriteStatus WriteBytes(const FLAC__StreamEncoder*, const FLAC__byte buffer[],
                                          size_t bytes, uint32_t, uint32_t, void* data) {
  auto& stream = *static_cast<TMemoryStream*>(data);
  // Grows only when a write reaches past the end, so a write after a seek back overwrites in
  // place: At 8 with 34 bytes in a 5000-byte string leaves the size at 5000.
  if (stream.Bytes.size() < stream.At + bytes) stream.Bytes.resize(stream.At + bytes);
  std::memcpy(&stream.Bytes[stream.At], buffer, bytes);
  stream.At += bytes;
  return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
}

FLAC__StreamEncoderSeekStatus SeekTo(const FLAC__StreamEncoder*, FLAC__uint64 offset, void* data) {
  static_cast<TMemoryStream*>(data)->At = static_cast<size_t>(offset);
  return FLAC__STREAM_ENCODER_SEEK_STATUS_OK;
}

FLAC__StreamEncoderTellStatus Tell(const FLAC__StreamEncoder*, FLAC__uint64* offset, void* data) {
  *offset = static_cast<TMemoryStream*>(data)->At;
  return FLAC__STREAM_ENCODER_TELL_STATUS_OK;
}

}  // namespace

std::string SilentFlac(uint32_t seconds) {
  constexpr uint32_t kRate = 44100;
  std::unique_ptr<FLAC__StreamEncoder, TEncoderFree> encoder(FLAC__stream_encoder_new());
  FLAC__stream_encoder_set_channels(encoder.get(), 2);
  FLAC__stream_encoder_set_bits_per_sample(encoder.get(), 16);
  FLAC__stream_encoder_set_sample_rate(encoder.get(), kRate);
  TMemoryStream stream;
  if (FLAC__stream_encoder_init_stream(encoder.get(), WriteBytes, SeekTo, Tell, nullptr, &stream) !=
      FLAC__STREAM_ENCODER_INIT_STATUS_OK) {
    throw std::runtime_error("the FLAC encoder did not start");
  }
  // One second of interleaved stereo is 44100 frames times 2 channels, 88200 zero samples, passed
  // below with a count of 44100 frames.
  const std::vector<FLAC__int32> second(size_t{kRate} * 2, 0);
  for (uint32_t i = 0; i < seconds; ++i) {
    if (!FLAC__stream_encoder_process_interleaved(encoder.get(), second.data(), kRate))
      throw std::runtime_error("the FLAC encoder failed");
  }
  // Only after finish has the encoder flushed its last block and gone back to complete the header,
  // so the bytes are whole only from here on.
  if (!FLAC__stream_encoder_finish(encoder.get()))
    throw std::runtime_error("the FLAC encoder could not finish");
  return stream.Bytes;
}

}  // namespace linkdesk::test
