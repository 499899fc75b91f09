#pragma once
// The check of an uploaded voice track: the FLAC signature followed by a sound STREAMINFO block.

#include <optional>
#include <string_view>

namespace linkdesk::sim {

struct FlacInfo {
  unsigned SampleRate = 0;
  unsigned Channels = 0;
  unsigned long long TotalSamples = 0;  // 0: unknown
  int DurationSeconds() const;          // rounded; 0 when unknown
};

// The stream information of data, or nothing when data is no FLAC stream.
std::optional<FlacInfo> ReadFlacInfo(std::string_view data);

}  // namespace linkdesk::sim
