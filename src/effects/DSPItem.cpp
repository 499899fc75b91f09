/*
 * Copies an effect chain item's identity and lists its stored properties for the property visitor.
 * H is never described, so it is never stored.
 */
#include "effects/DSPItem.h"

#include <string_view>

namespace linkdesk {
namespace {

// Each entry sits at its enum value's ordinal, so reordering a table or its enum changes which
// identifier stands for which value in existing files.
constexpr std::string_view kDSPTypeNames[] = {"dspPlugin", "dspIntegrated"};
constexpr std::string_view kPluginTypeNames[] = {"ptDSP", "ptGEN", "ptVST"};
constexpr std::string_view kPluginStateNames[] = {"psOff", "psActive"};
constexpr std::string_view kIntDSPKindNames[] = {"dspEqualizer", "dspCompressor", "dspGain"};

}  // namespace

void TDSPItemC::Assign(const TDSPItemC& source) {
  T = source.T;
  DispName = source.DispName;
  PluginPath = source.PluginPath;
  PluginType = source.PluginType;
  IntDSPKind = source.IntDSPKind;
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
