#pragma once
// The take as it goes on air: the trimmed part of the recording with the normalising gain
// applied, written as a finished take (24-bit FLAC) under its own partial name beside the
// recording's and given the take's name by the same no-replace rename. The recording itself is
// only read, so a failure here loses nothing: the partial file is removed and the recording can
// still be kept or discarded.
//
// Any thread. Raises ERecorderError with a text for the user.

#include <string>

#include "recorder/FlacTakeReader.h"
#include "recorder/TakeTrim.h"

namespace linkdesk {

// The processed take's partial name: path + this. Not a ".flac.part", which would be offered as
// an interrupted recording at the next start.
inline constexpr const char* kProcessedPartialSuffix = ".processed.part";

// Writes the frames [marks.Start, marks.End) of take, gainDb applied (a sample beyond full
// scale is clipped), as the take named path, or the next unused name; returns the path it got.
std::string WriteProcessedTake(const TDecodedTake& take, const TTrimMarks& marks, double gainDb,
                               const std::string& path);

// The same frames with the same gain in memory, for hearing the take as it will be kept.
TDecodedTake ProcessedSamples(const TDecodedTake& take, const TTrimMarks& marks, double gainDb);

}  // namespace linkdesk
