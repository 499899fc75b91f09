#pragma once
// The checks a voice track passes before anything is sent.
//
// CheckVoiceTrack reads only the metadata: a FLAC stream whose STREAMINFO libFLAC's decoder
// reads, with a sample rate above 0 and a known number of samples above 0, so that the station
// can schedule it for its real duration. Cheap at any size; a file that is no FLAC stream is
// given up at its first bytes. It answers at once, before an upload is prepared.
//
// DecodeVoiceTrack decodes the whole stream as well: every frame must decode (each carries a
// checksum, so a flipped bit is found), the samples that decode must be exactly the number
// STREAMINFO states (a cut-off file states the length it was meant to have), and their MD5 must
// match STREAMINFO's where it has one. It reads through the caller's reader, so an upload
// checks the very bytes it encodes.
//
// Any thread. Throws std::system_error naming the file when it can't be opened or read, and
// EVoiceTrackRefused, whose text names the file and says why, when it fails the check.

#include <cstddef>
#include <cstdint>
#include <functional>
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

// Fills buffer with up to size bytes of the file and returns how many; 0 only at its end.
using TVoiceTrackReader = std::function<size_t(char* buffer, size_t size)>;

TVoiceTrackFacts CheckVoiceTrack(const std::string& path);
// name is the file's name without its folder, for the reasons.
TVoiceTrackFacts DecodeVoiceTrack(const TVoiceTrackReader& read, const std::string& name);

// The duration as the playlist shows it: "m:ss", or "h:mm:ss" from an hour on.
std::string FormatDuration(int64_t seconds);

}  // namespace linkdesk
