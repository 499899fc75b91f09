#include "vsthost/ProbeResult.h"

#include <charconv>

namespace linkdesk::vsthost {
namespace {

bool ReadInt(const std::string& Text, int32_t& Value) {
  const char* end = Text.data() + Text.size();
  auto [stop, error] = std::from_chars(Text.data(), end, Value);
  return error == std::errc() && stop == end && !Text.empty();
}

}  // namespace

std::vector<std::string> ProbeResultFields(const TProbeResult& Result) {
  switch (Result.Outcome) {
    case TProbeOutcome::poNotPlugin:
      return {"none"};
    case TProbeOutcome::poFault:
      return {"fault", Result.FaultText};
    case TProbeOutcome::poPlugin:
      break;
  }
  const TPluginDescription& d = Result.Description;
  return {"plugin",
          std::to_string(d.UniqueId),
          std::to_string(d.Version),
          std::to_string(d.NumInputs),
          std::to_string(d.NumOutputs),
          std::to_string(d.NumParams),
          d.HasEditor ? "1" : "0",
          std::to_string(d.EditorWidth),
          std::to_string(d.EditorHeight),
          d.EffectName,
          d.VendorName,
          d.ProductName};
}

bool ReadProbeResult(const std::vector<std::string>& Fields, size_t First, TProbeResult& Result) {
  if (First >= Fields.size()) return false;
  const std::string& kind = Fields[First];
  const size_t count = Fields.size() - First;
  Result = TProbeResult();
  if (kind == "none" && count == 1) {
    Result.Outcome = TProbeOutcome::poNotPlugin;
    return true;
  }
  if (kind == "fault" && count == 2) {
    Result.Outcome = TProbeOutcome::poFault;
    Result.FaultText = Fields[First + 1];
    return true;
  }
  if (kind != "plugin" || count != 12) return false;
  Result.Outcome = TProbeOutcome::poPlugin;
  TPluginDescription& d = Result.Description;
  int32_t hasEditor = 0;
  const std::string* f = &Fields[First + 1];
  if (!ReadInt(f[0], d.UniqueId) || !ReadInt(f[1], d.Version) || !ReadInt(f[2], d.NumInputs) ||
      !ReadInt(f[3], d.NumOutputs) || !ReadInt(f[4], d.NumParams) || !ReadInt(f[5], hasEditor) ||
      !ReadInt(f[6], d.EditorWidth) || !ReadInt(f[7], d.EditorHeight))
    return false;
  d.HasEditor = hasEditor != 0;
  d.EffectName = f[8];
  d.VendorName = f[9];
  d.ProductName = f[10];
  return true;
}

}  // namespace linkdesk::vsthost
