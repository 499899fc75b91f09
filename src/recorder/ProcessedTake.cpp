/*
 * Turns a decoded take into its on-air form: the frames between the trim marks, scaled by a gain
 * given in dB. WriteProcessedTake streams them in fixed blocks through a FLAC take writer and
 * returns the path the writer keeps. ProcessedSamples builds the same frames in memory. Both share
 * one copy-with-gain helper and one dB-to-factor conversion, so what is heard matches what is
 * written.
 */
#include "recorder/ProcessedTake.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "recorder/FlacTakeWriter.h"
#include "recorder/RecorderError.h"

namespace linkdesk {
namespace {

// Frames per write; the reused block buffer holds this many frames of every channel.
constexpr uint64_t kBlockFrames = 4096;

// Copies frames from frame at of take into to, with the gain factor applied.
void CopyWithGain(const TDecodedTake& take, uint64_t at, uint64_t frames, float factor,
                  float* to) {
  // Samples are interleaved, so frame at starts at sample at * Channels.
  const float* from = take.Samples.data() + at * take.Channels;
  std::transform(from, from + frames * take.Channels, to,
                 [factor](float sample) { return sample * factor; });
}

// dB to amplitude factor: 0 dB gives 1, +6 dB about 1.995, -6 dB about 0.501.
float GainFactor(double gainDb) { return static_cast<float>(std::pow(10.0, gainDb / 20.0)); }

}  // namespace

std::string WriteProcessedTake(const TDecodedTake& take, const TTrimMarks& marks, double gainDb,
                               const std::string& path) {
  const auto [start, end] = marks.Within(take.Frames());
  if (end == start) throw ERecorderError(kNothingRecorded);
  const float factor = GainFactor(gainDb);
  try {
    TFlacTakeWriter writer(path, take.SampleRate, take.Channels,
                           {kProcessedPartialSuffix, false});
    std::vector<float> block(static_cast<size_t>(kBlockFrames) * take.Channels);
    for (uint64_t at = start; at < end; at += kBlockFrames) {
      // The last block is short: 10000 frames go out as 4096, 4096 and 1808.
      const uint64_t frames = std::min(kBlockFrames, end - at);
      CopyWithGain(take, at, frames, factor, block.data());
      writer.Write(block.data(), static_cast<uint32_t>(frames));
    }
    return writer.Keep();
  } catch (const ERecorderError& error) {
    // Only recorder errors get this sentence appended; other exceptions pass through unchanged.
    throw ERecorderError(std::string(error.what()) + " The recording is unchanged.");
  }
}

TDecodedTake ProcessedSamples(const TDecodedTake& take, const TTrimMarks& marks, double gainDb) {
  const auto [start, end] = marks.Within(take.Frames());
  TDecodedTake processed;
  processed.SampleRate = take.SampleRate;
  processed.Channels = take.Channels;
  processed.BitsPerSample = take.BitsPerSample;
  processed.TotalFrames = end - start;
  processed.Samples.resize(static_cast<size_t>((end - start) * take.Channels));
  CopyWithGain(take, start, end - start, GainFactor(gainDb), processed.Samples.data());
  return processed;
}

}  // namespace linkdesk
