#pragma once
// Voice tracks for tests and benchmarks: silence, which FLAC compresses to almost nothing, for a
// take of a wanted length; white noise, which FLAC can't compress, for a take of a wanted size,
// written by the recorder's own FLAC writer (libFLAC's encoder); the Windows build has no recorder
// and uses libFLAC's encoder with the recorder's settings.

#include <cstdint>
#include <string>
#include <vector>

namespace linkdesk::test {

// Interleaved samples of uniform noise within ±amplitude, the same for the same arguments.
std::vector<float> Noise(uint32_t frames, uint32_t channels, float amplitude);

// A 44.1 kHz stereo 16-bit FLAC stream of silence lasting seconds, encoded by libFLAC with its
// MD5: a few bytes a second, so any length is cheap. 0 seconds give a stream of no samples.
std::string SilentFlac(uint32_t seconds);

// Writes a 48 kHz stereo FLAC file of noise at path that is at least bytes large (24-bit noise
// takes about 280 KiB a second). Returns its length in whole samples per channel.
uint64_t WriteNoiseFlac(const std::string& path, uint64_t bytes);

}  // namespace linkdesk::test
