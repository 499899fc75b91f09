#pragma once
// takebooth's own settings, in a file of its own in the data folder (takebooth.ini): where the
// trim marks go and how a take is normalised. takebooth never writes the shared system.ini or
// player.ini.
//
// Not thread-safe. Reading never fails: a missing file, key or a value out of range reads as
// the default. Writing raises EIniFileError.

#include <string>

#include "recorder/TakeLoudness.h"
#include "recorder/TakeTrim.h"

namespace linkdesk {

inline constexpr const char* kTakeBoothSettingsFile = "takebooth.ini";

struct TTakeBoothSettings {
  TTrimSettings Trim;
  TNormaliseSettings Normalise;
};

TTakeBoothSettings ReadTakeBoothSettings(const std::string& path);
void WriteTakeBoothSettings(const std::string& path, const TTakeBoothSettings& settings);

}  // namespace linkdesk
