/*
 * Captures and restores a running VST instance's parameters as text lines, copies what identifies
 * an item, and names its stored properties for the settings file. The name tables turn each enum
 * ordinal into the identifier that is written.
 */
#include "effects/chain/DSPItem.h"

#include <string_view>

#include "effects/chain/EffectNumbers.h"
#include "effects/chain/IntegratedDSP.h"
#include "effects/plugins/BassVstBinding.h"

namespace linkdesk {
namespace {

// Index equals ordinal: a row out of order would write and read the wrong identifier.
constexpr std::string_view kDSPTypeNames[] = {"dspPlugin", "dspIntegrated"};
constexpr std::string_view kPluginTypeNames[] = {"ptDSP", "ptGEN", "ptVST"};
constexpr std::string_view kPluginStateNames[] = {"psOff", "psActive"};
constexpr std::string_view kIntDSPKindNames[] = {"dspEqualizer", "dspCompressor", "dspGain"};

}  // namespace

TDSPItemC::TDSPItemC() = default;

TDSPItemC::~TDSPItemC() = default;

void TDSPItemC::SaveVSTParams() {
  // A running instance holds the values the user set, whatever the tick says: the item is
  // cleared before it is stopped.
  if (!BassVSTLoaded() || !IsVST() || H == 0) return;
  const int32_t count = BassVst().GetParamCount(H);
  // The old lines are replaced wholesale; a count of 0 or below leaves Params empty.
  Params.clear();
  for (int32_t i = 0; i < count; ++i) Params.push_back(FormatParamValue(BassVst().GetParam(H, i)));
}

void TDSPItemC::LoadVSTParams() {
  if (!BassVSTLoaded() || !IsVST() || H == 0 || State != psActive) return;
  const int32_t count = BassVst().GetParamCount(H);
  // With a mismatch, for example 12 plug-in parameters against 10 saved lines, no line is applied,
  // so no value reaches the wrong index.
  if (count < 0 || static_cast<size_t>(count) != Params.size()) return;
  for (int32_t i = 0; i < count; ++i) {
    BassVst().SetParam(H, i, ParseSingleOrZero(Params[static_cast<size_t>(i)]));
  }
}

void TDSPItemC::Assign(const TDSPItemC& source) {
  T = source.T;
  DispName = source.DispName;
  PluginPath = source.PluginPath;
  PluginType = source.PluginType;
  IntDSPKind = source.IntDSPKind;
  // H is copied too, so both items then name the same plug-in handle.
  H = source.H;
}

void TDSPItemC::DescribeProperties(PropertyVisitor& visitor) {
  visitor.Enumeration("T", EnumRef(T), kDSPTypeNames);
  visitor.StringList("Params", Params);
  visitor.String("DispName", DispName);
  visitor.String("PluginPath", PluginPath);
  visitor.Enumeration("PluginType", EnumRef(PluginType), kPluginTypeNames);
  visitor.Enumeration("State", EnumRef(State), kPluginStateNames);
  visitor.Enumeration("IntDSPKind", EnumRef(IntDSPKind), kIntDSPKindNames);
  visitor.String("PresetName", PresetName);
}

}  // namespace linkdesk
