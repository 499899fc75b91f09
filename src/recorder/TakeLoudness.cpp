/*
 * Measures a take's trimmed frames with libebur128 for integrated loudness and the highest
 * per-channel true peak, then derives a normalising gain from a target and a ceiling.
 */
#include "recorder/TakeLoudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "recorder/RecorderError.h"

namespace linkdesk {
namespace {

struct StateDeleter {
  // ebur128_destroy takes the pointer's address, so the deleter passes that of its own copy.
  void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};
using TLoudnessState = std::unique_ptr<ebur128_state, StateDeleter>;

double AmplitudeDb(double amplitude) {
  // 0.5 gives about -6.02 dB; zero, digital silence, gives -infinity.
  return amplitude > 0.0 ? 20.0 * std::log10(amplitude)
                         : -std::numeric_limits<double>::infinity();
}

}  // namespace

bool TLoudness::Measurable() const { return std::isfinite(IntegratedLufs); }

TLoudness MeasureLoudness(const TDecodedTake& take, const TTrimMarks& marks) {
  // The predicate never says true, so the optional always holds a value.
  return *MeasureLoudnessUnless(take, marks, [] { return false; });
}

std::optional<TLoudness> MeasureLoudnessUnless(const TDecodedTake& take, const TTrimMarks& marks,
                                               const std::function<bool()>& superseded) {
  const auto [start, end] = marks.Within(take.Frames());
  TLoudnessState state(
      ebur128_init(take.Channels, take.SampleRate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK));
  if (!state) throw ERecorderError("Cannot measure the take's loudness.");
  // One second of frames per piece, the step at which superseded is asked; at least 1 so a zero
  // rate still advances.
  const uint64_t piece = std::max<uint64_t>(take.SampleRate, 1);
  for (uint64_t at = start; at < end; at += piece) {
    if (superseded()) return std::nullopt;
    const uint64_t frames = std::min(piece, end - at);
    if (ebur128_add_frames_float(state.get(), take.Samples.data() + at * take.Channels,
                                 static_cast<size_t>(frames)) != EBUR128_SUCCESS) {
      throw ERecorderError("Cannot measure the take's loudness.");
    }
  }
  TLoudness loudness;
  ebur128_loudness_global(state.get(), &loudness.IntegratedLufs);
  double peak = 0.0;
  for (uint32_t channel = 0; channel < take.Channels; ++channel) {
    double channelPeak = 0.0;
    ebur128_true_peak(state.get(), channel, &channelPeak);
    peak = std::max(peak, channelPeak);
  }
  loudness.TruePeakDbtp = AmplitudeDb(peak);
  return loudness;
}

TNormalisingGain NormalisingGain(const TLoudness& loudness, const TNormaliseSettings& settings) {
  if (!settings.On || !loudness.Measurable()) return {};
  TNormalisingGain gain{settings.TargetLufs - loudness.IntegratedLufs, false};
  // Example: -30 LUFS to a -23 target gives +7 dB; a -5 dBTP peak would reach +2, above a -1
  // ceiling, so the gain drops to 4 dB.
  if (loudness.TruePeakDbtp + gain.GainDb > settings.CeilingDbtp) {
    gain.GainDb = settings.CeilingDbtp - loudness.TruePeakDbtp;
    gain.LoweredForCeiling = true;
  }
  return gain;
}

}  // namespace linkdesk
