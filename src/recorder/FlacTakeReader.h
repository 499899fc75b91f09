#pragma once
// Reads a whole FLAC file into float samples (full scale ±1), for playing a take back.
// Raises ERecorderError when the file cannot be opened or is not a complete, valid FLAC stream.
// Any thread.

#include <cstdint>
#include <string>
#include <vector>

namespace linkdesk {

struct TDecodedTake {
  uint32_t SampleRate = 0;
  uint32_t Channels = 0;
  uint32_t BitsPerSample = 0;
  uint64_t TotalFrames = 0;    // as the stream's header states it
  std::vector<float> Samples;  // interleaved
  uint64_t Frames() const { return Channels == 0 ? 0 : Samples.size() / Channels; }
};

TDecodedTake ReadFlacTake(const std::string& path);

}  // namespace linkdesk
