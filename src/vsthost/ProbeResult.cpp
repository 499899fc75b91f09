/*
 * Turns a probe result into the field line the vst-probe helper sends, and reads it back on the
 * other side. The first field names the kind and fixes the count: "none" alone, "fault" with its
 * text, or "plugin" with eight integers and three names, written and read in the same order.
 * Lasting is never written, so a result read back always carries its default of true.
 */
#include "vsthost/ProbeResult.h"

#include <charconv>

namespace linkdesk::vsthost {
namespace {

// True only when the whole text is one decimal int32: "12a" stops early, "" and "+5" are refused,
// and a value past the int32 range gives an error.
bool ReadInt(const std::string& text, int32_t& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && !text.empty();
}

}  // namespace

std::vector<std::string> ProbeResultFields(const TProbeResult& result) {
  switch (result.Outcome) {
    case TProbeOutcome::poNotPlugin:
      return {"none"};
    case TProbeOutcome::poFault:
      return {"fault", result.FaultText};
    case TProbeOutcome::poPlugin:
      break;
  }
  const TPluginDescription& description = result.Description;
  return {"plugin",
          std::to_string(description.UniqueId),
          std::to_string(description.Version),
          std::to_string(description.NumInputs),
          std::to_string(description.NumOutputs),
          std::to_string(description.NumParams),
          description.HasEditor ? "1" : "0",
          std::to_string(description.EditorWidth),
          std::to_string(description.EditorHeight),
          description.EffectName,
          description.VendorName,
          description.ProductName};
}

bool ReadProbeResult(const std::vector<std::string>& fields, size_t first, TProbeResult& result) {
  if (first >= fields.size()) return false;
  const std::string& kind = fields[first];
  const size_t count = fields.size() - first;
  // Reset first, so fields of an earlier result never carry into this one; on a false return the
  // result may still be half filled and is not to be used.
  result = TProbeResult();
  if (kind == "none" && count == 1) {
    result.Outcome = TProbeOutcome::poNotPlugin;
    return true;
  }
  if (kind == "fault" && count == 2) {
    result.Outcome = TProbeOutcome::poFault;
    result.FaultText = fields[first + 1];
    return true;
  }
  if (kind != "plugin" || count != 12) return false;
  result.Outcome = TProbeOutcome::poPlugin;
  TPluginDescription& description = result.Description;
  int32_t hasEditor = 0;
  const std::string* values = &fields[first + 1];
  if (!ReadInt(values[0], description.UniqueId) || !ReadInt(values[1], description.Version) ||
      !ReadInt(values[2], description.NumInputs) || !ReadInt(values[3], description.NumOutputs) ||
      !ReadInt(values[4], description.NumParams) || !ReadInt(values[5], hasEditor) ||
      !ReadInt(values[6], description.EditorWidth) || !ReadInt(values[7], description.EditorHeight))
    return false;
  // Any nonzero integer counts as having an editor, not only the written 1.
  description.HasEditor = hasEditor != 0;
  description.EffectName = values[8];
  description.VendorName = values[9];
  description.ProductName = values[10];
  return true;
}

}  // namespace linkdesk::vsthost
