#pragma once
// The level of a decoded take, as the recorder tests measure it.

#include <cmath>
#include <cstddef>

#include "recorder/FlacTakeReader.h"

namespace linkdesk::test {

// RMS in dBFS of the take after its first 100 ms (the server's resampler settling).
inline double RmsDb(const TDecodedTake& take) {
  double sum = 0;
  size_t count = 0;
  for (size_t i = take.SampleRate / 10 * take.Channels; i < take.Samples.size(); ++i, ++count) {
    sum += static_cast<double>(take.Samples[i]) * take.Samples[i];
  }
  return 10.0 * std::log10(sum / static_cast<double>(count));
}

}  // namespace linkdesk::test
