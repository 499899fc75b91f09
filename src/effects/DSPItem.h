#pragma once
// One item of an effects chain and the chain itself, as stored in the player configuration
// (MicDSPList, DSPList). The collection's order is the order of the chain.

#include <cstdint>
#include <string>
#include <vector>

#include "settings/Persistent.h"

namespace linkdesk {

// The ordinals are stored by identifier; their order is part of the file format.
enum TDSPType : int32_t { dspPlugin, dspIntegrated };
enum TPluginType : int32_t { ptDSP, ptGEN /* read, never produced, ignored */, ptVST };
enum TPluginState : int32_t { psOff, psActive };
enum TIntDSPKind : int32_t { dspEqualizer, dspCompressor, dspGain };

class TDSPItemC : public TCollectionItem {
 public:
  TDSPType T = dspPlugin;
  // The effect's settings, one value per line ('.' as decimal separator).
  std::vector<std::string> Params;
  std::string DispName;
  // Winamp DSP: bare file name in the plug-in folder; VST: full path; built-in: empty.
  std::string PluginPath;
  TPluginType PluginType = ptDSP;
  TPluginState State = psOff;
  TIntDSPKind IntDSPKind = dspEqualizer;
  std::string PresetName;

  // Run time only: the plug-in handle (Winamp DSP: shared with the plug-in list; VST: the
  // instance this item started), 0 when none.
  uint32_t H = 0;

  // Copies what identifies the effect (T, DispName, PluginPath, PluginType, IntDSPKind, H); the
  // target keeps its own State, Params and PresetName.
  void Assign(const TDSPItemC& source);

  std::string_view ClassName() const override { return "TDSPItemC"; }
  void DescribeProperties(PropertyVisitor& visitor) override;
};

class TDSPItemsC : public TOwnedCollection<TDSPItemC> {};

}  // namespace linkdesk
