#pragma once
// A take's loudness as broadcasting measures it (EBU R128, ITU-R BS.1770, with libebur128), and
// the gain that brings it to a target loudness without letting its true peak pass a ceiling.
// No limiter: when the peak would pass the ceiling the gain is lowered, and the take stays
// quieter than the target.
//
// Any thread. MeasureLoudness raises ERecorderError when the measurement cannot start.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "recorder/FlacTakeReader.h"
#include "recorder/TakeTrim.h"

namespace linkdesk {

// Default: nothing measured.
struct TLoudness {
  // -infinity: too quiet to measure (all below the gate)
  double IntegratedLufs = -std::numeric_limits<double>::infinity();
  // the highest of the channels; -infinity for digital silence
  double TruePeakDbtp = -std::numeric_limits<double>::infinity();
  bool Measurable() const;
};

struct TNormaliseSettings {
  bool On = true;
  double TargetLufs = -23.0;   // EBU R128's programme loudness
  double CeilingDbtp = -1.0;  // the highest true peak allowed
};

struct TNormalisingGain {
  double GainDb = 0.0;
  bool LoweredForCeiling = false;  // the target would have put the true peak above the ceiling
};

// Integrated loudness and true peak of the frames [marks.Start, marks.End) of take.
TLoudness MeasureLoudness(const TDecodedTake& take, const TTrimMarks& marks);
// The same, asking superseded between pieces of about a second of sound; nothing once it says
// true, so a measurement nobody waits for any more ends early.
std::optional<TLoudness> MeasureLoudnessUnless(const TDecodedTake& take, const TTrimMarks& marks,
                                               const std::function<bool()>& superseded);

// The target minus the measured loudness, lowered so that the true peak stays at the ceiling;
// 0 dB when normalising is off or the take is too quiet to measure.
TNormalisingGain NormalisingGain(const TLoudness& loudness, const TNormaliseSettings& settings);

}  // namespace linkdesk
