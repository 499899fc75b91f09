/*
 * Reads and writes takebooth's number settings through one table, so each key has one field and
 * range on both paths; the normalise switch is read and written on its own as a bool.
 */
#include "recorder/TakeBoothSettings.h"

#include <charconv>

#include "config/IniFile.h"

namespace linkdesk {
namespace {

constexpr const char* kSection = "Take";
constexpr const char* kNormaliseKey = "Normalise";

// One row per number: its key, its place and the values it may take.
struct TNumberSetting {
  const char* Key;
  // Returns a reference into the settings; captureless lambdas convert to this pointer so the
  // table can be constexpr.
  double& (*Field)(TTakeBoothSettings&);
  double Min;
  double Max;
};

constexpr TNumberSetting kNumbers[] = {
    {"TrimThresholdDBFS", [](TTakeBoothSettings& s) -> double& { return s.Trim.ThresholdDb; },
     -90, 0},
    {"TrimLeadMs", [](TTakeBoothSettings& s) -> double& { return s.Trim.LeadMs; }, 0, 10000},
    {"TrimTailMs", [](TTakeBoothSettings& s) -> double& { return s.Trim.TailMs; }, 0, 10000},
    {"TargetLUFS", [](TTakeBoothSettings& s) -> double& { return s.Normalise.TargetLufs; }, -70,
     0},
    {"CeilingDBTP", [](TTakeBoothSettings& s) -> double& { return s.Normalise.CeilingDbtp; },
     -20, 0},
};

}  // namespace

TTakeBoothSettings ReadTakeBoothSettings(const std::string& path) {
  TTakeBoothSettings settings;
  const TIniFile file(path);
  settings.Normalise.On = file.ReadBool(kSection, kNormaliseKey, settings.Normalise.On);
  for (const TNumberSetting& row : kNumbers) {
    const std::string text = file.ReadString(kSection, row.Key, "");
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Only a text parsed whole and within range replaces the default: "-18 dB" fails the end
    // check, "-95" as threshold fails the range, and a missing key reads as empty and fails to
    // parse.
    if (error == std::errc() && end == text.data() + text.size() && value >= row.Min &&
        value <= row.Max) {
      row.Field(settings) = value;
    }
  }
  return settings;
}

void WriteTakeBoothSettings(const std::string& path, const TTakeBoothSettings& settings) {
  TIniFile file(path);
  file.WriteBool(kSection, kNormaliseKey, settings.Normalise.On);
  // Field takes a non-const reference, hence the copy.
  TTakeBoothSettings copy = settings;
  for (const TNumberSetting& row : kNumbers) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, row.Field(copy));
    file.WriteString(kSection, row.Key, std::string(text, result.ptr));
  }
}

}  // namespace linkdesk
