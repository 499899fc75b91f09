/*
 * Builds the list of effects a chain can take: one built-in item per row of the kind table, in
 * table order, then every Winamp DSP plug-in, then every VST plug-in, each copied into a new
 * TDSPItemC. GetAvailableDSPs refreshes the VST list first, while ListAvailableDSPs refreshes only
 * the Winamp DSP list.
 */
#include <memory>
#include <string>

#include "effects/chain/BuiltInKinds.h"
#include "effects/chain/PluginLists.h"

namespace linkdesk {
namespace {

void AppendPlugins(const TPluginList* plugins, TDSPItemsC& items) {
  // A plug-in list that is not loaded adds nothing.
  if (plugins == nullptr) return;
  for (const TPluginItem& plugin : *plugins) {
    TDSPItemC& item = items.Add();
    item.T = dspPlugin;
    item.DispName = plugin.DisplayName;
    item.PluginType = plugin.T;
    item.PluginPath = plugin.Path;
    // H carries the list's handle, so the item shares it with the plug-in list.
    item.H = plugin.H;
  }
}

}  // namespace

std::unique_ptr<TDSPItemsC> GetAvailableDSPs() {
  UpdateVSTPluginList();
  return ListAvailableDSPs();
}

std::unique_ptr<TDSPItemsC> ListAvailableDSPs() {
  auto items = std::make_unique<TDSPItemsC>();
  for (const TBuiltInKind& kind : BuiltInKinds()) {
    TDSPItemC& item = items->Add();
    item.T = dspIntegrated;
    item.DispName = kind.Name;
    item.IntDSPKind = kind.Kind;
  }
  UpdateDSPPluginList();
  AppendPlugins(DSPPluginList(), *items);
  AppendPlugins(VSTPluginList(), *items);
  return items;
}

}  // namespace linkdesk
