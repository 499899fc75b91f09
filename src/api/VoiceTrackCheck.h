#pragma once
// The check a voice track passes before anything is sent: a FLAC stream whose STREAMINFO
// libFLAC's decoder reads, with a sample rate above 0 and a known number of samples above 0, so
// that the station can schedule it for its real duration. Only the metadata is read, however
// large the file; a file that is no FLAC stream is given up at its first bytes.
//
// Any thread. Throws std::system_error naming the file when it can't be opened, and
// EVoiceTrackRefused, whose text names the file and says why, when it fails the check.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace linkdesk {

struct TVoiceTrackFacts {
  uint32_t SampleRate = 0;
  uint32_t Channels = 0;
  uint64_t TotalSamples = 0;
  // Whole seconds, rounded to the nearest.
  int64_t DurationSeconds() const;
};

class EVoiceTrackRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

TVoiceTrackFacts CheckVoiceTrack(const std::string& path);

// The duration as the playlist shows it: "m:ss", or "h:mm:ss" from an hour on.
std::string FormatDuration(int64_t seconds);

}  // namespace linkdesk
