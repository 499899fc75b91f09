#pragma once
// Takes that a crash or a kill left behind: "<take>.flac.part" files in the voice-track folder
// that no running takebooth holds (a take being written is locked, see FlacTakeWriter.h). Each is
// the presenter's work, so nothing is removed without the presenter's word: it is kept as a
// finished take after salvage (FlacSalvage.h) or discarded.
//
// Any thread. Raises ERecorderError with a text for the user.

#include <cstdint>
#include <string>
#include <vector>

namespace linkdesk {

struct TInterruptedTake {
  std::string PartialPath;  // ".../VT 2026-12-16 14-03-22.flac.part"
  uint32_t SampleRate = 0;  // 0: no FLAC stream could be read from it
  uint64_t Frames = 0;      // what salvage would keep, per channel
};

// The interrupted takes in folder, in name order (the names are the takes' start times). A
// missing folder has none.
std::vector<TInterruptedTake> FindInterruptedTakes(const std::string& folder);

// Salvages the take and gives it its take name (or the next unused one); returns that path.
std::string KeepInterruptedTake(const TInterruptedTake& take);

// Removes the take's partial file.
void DiscardInterruptedTake(const TInterruptedTake& take);

}  // namespace linkdesk
