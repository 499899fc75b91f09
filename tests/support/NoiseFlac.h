#pragma once
// Voice tracks for tests and benchmarks: white noise, which FLAC can't compress, so a take of a
// wanted size is quick to make, written by the recorder's own FLAC writer (libFLAC's encoder);
// the Windows build has no recorder and uses libFLAC's encoder with the recorder's settings.

#include <cstdint>
#include <string>
#include <vector>

namespace linkdesk::test {

// Interleaved samples of uniform noise within ±amplitude, the same for the same arguments.
std::vector<float> Noise(uint32_t frames, uint32_t channels, float amplitude);

// Writes a 48 kHz stereo FLAC file of noise at path that is at least bytes large (24-bit noise
// takes about 280 KiB a second). Returns its length in whole samples per channel.
uint64_t WriteNoiseFlac(const std::string& path, uint64_t bytes);

}  // namespace linkdesk::test
