#pragma once
// What probing one file found out: a plug-in with its description, no plug-in at all, or a
// fault (crash, hang, error while loading or starting) with its text. Written as one field line.

#include <cstdint>
#include <string>
#include <vector>

namespace linkdesk::vsthost {

struct TPluginDescription {
  int32_t UniqueId = 0;
  int32_t Version = 0;
  int32_t NumInputs = 0;
  int32_t NumOutputs = 0;
  int32_t NumParams = 0;
  bool HasEditor = false;
  int32_t EditorWidth = 0;  // from the editor rectangle; 0 when it was not asked (no display)
  int32_t EditorHeight = 0;
  std::string EffectName;
  std::string VendorName;
  std::string ProductName;
};

enum class TProbeOutcome { poPlugin, poNotPlugin, poFault };

struct TProbeResult {
  TProbeOutcome Outcome = TProbeOutcome::poNotPlugin;
  TPluginDescription Description;  // poPlugin only
  std::string FaultText;           // poFault only
  // False for a fault that may not be the plug-in's (its helper was killed from outside, or the
  // probe ran out of time on a busy machine): such a result is not cached, and the file is
  // probed again next time. Not written with the result.
  bool Lasting = true;
};

// The probe helper's first line, before any request: it has started and can take files.
inline constexpr char kProbeReady[] = "ready";

// The result as fields (first field "plugin", "none" or "fault"), and back. Reading fields that
// make no sense gives nothing.
std::vector<std::string> ProbeResultFields(const TProbeResult& result);
bool ReadProbeResult(const std::vector<std::string>& fields, size_t first, TProbeResult& result);

}  // namespace linkdesk::vsthost
