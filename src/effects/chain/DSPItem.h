#pragma once
// One item of an effects chain and the chain itself, as stored in the player configuration
// (MicDSPList, DSPList). The collection's order is the order of the chain.
//
// Thread: UI thread only. An item owns its running built-in effect and its VST parameter window;
// destroying it releases both without detaching anything (the manager stops items first).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "settings/Persistent.h"

namespace linkdesk {

// The ordinals are stored by identifier; their order is part of the file format.
enum TDSPType : int32_t { dspPlugin, dspIntegrated };
enum TPluginType : int32_t { ptDSP, ptGEN /* read, never produced, ignored */, ptVST };
enum TPluginState : int32_t { psOff, psActive };
enum TIntDSPKind : int32_t { dspEqualizer, dspCompressor, dspGain };

class TIntegratedDSP;

// A window that belongs to one chain item (the VST parameter window of the GUI layer).
class TItemWindow {
 public:
  virtual ~TItemWindow() = default;
};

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
  // Run time only: the item's VST parameter window, created on first use; released when the
  // item's VST instance stops.
  std::unique_ptr<TItemWindow> Frm;
  // Run time only: the running built-in effect; exists only while the built-in item is started.
  std::unique_ptr<TIntegratedDSP> IntDsp;

  TDSPItemC();
  ~TDSPItemC() override;

  bool IsWinampDSP() const { return T == dspPlugin && PluginType == ptDSP; }
  bool IsVST() const { return T == dspPlugin && PluginType == ptVST; }

  // Captures the running VST instance's parameters into Params, one line each in index order
  // (see FormatParamValue). Only for a VST item with an instance (H), switched on or not, while
  // the VST library is bound; otherwise nothing happens.
  void SaveVSTParams();
  // Hands Params back to the running VST instance, but only when their count equals the
  // plug-in's parameter count; a line that does not parse gives 0. Only for a switched-on VST
  // item with an instance, while the VST library is bound.
  void LoadVSTParams();

  // Copies what identifies the effect (T, DispName, PluginPath, PluginType, IntDSPKind, H); the
  // target keeps its own State, Params and PresetName.
  void Assign(const TDSPItemC& source);

  std::string_view ClassName() const override { return "TDSPItemC"; }
  void DescribeProperties(PropertyVisitor& visitor) override;
};

class TDSPItemsC : public TOwnedCollection<TDSPItemC> {};

}  // namespace linkdesk
