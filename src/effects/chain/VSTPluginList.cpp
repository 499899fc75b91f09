/*
 * Owns the process-wide VST list and its life: built from a scan while absent and allowed,
 * discarded when VST is switched off or the folder changes, and forgotten on refresh.
 * UpdateVSTPluginList scans and waits on the spot; StartVSTPluginScan leaves the waiting to its
 * caller, who passes the entries to SetVSTPluginList.
 */
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "config/SystemIni.h"
#include "effects/chain/DSPManager.h"
#include "effects/chain/PluginLists.h"
#include "effects/chain/VSTPluginScan.h"
#include "effects/plugins/BassVstBinding.h"
#include "effects/plugins/PluginFiles.h"
#include "effects/plugins/PluginSetup.h"
#include "util/MessageBox.h"

namespace linkdesk {
namespace {

// Null means absent, so the next scan may run; an empty list means present, and no scan runs while
// it exists.
std::unique_ptr<TPluginList> VSTPlugins;

}  // namespace

const TPluginList* VSTPluginList() { return VSTPlugins.get(); }

void UpdateVSTPluginList() {
  const TSystemIni& ini = PluginsSystemIni();
  if (!ini.AllowVstPlugins) {
    // A manager's change handler may create or destroy managers: walk a copy.
    const std::vector<TDSPManager*> managers = AllDSPManagers();
    for (TDSPManager* manager : managers) manager->StopVST();
    VSTPlugins.reset();
    return;
  }
  // TakeList waits for the scan's threads before taking the entries; the scan object is destroyed
  // at the end of this statement.
  if (const std::unique_ptr<TVSTPluginScan> scan = StartVSTPluginScan())
    SetVSTPluginList(scan->TakeList());
}

std::unique_ptr<TVSTPluginScan> StartVSTPluginScan() {
  const TSystemIni& ini = PluginsSystemIni();
  if (!ini.AllowVstPlugins || VSTPlugins) return nullptr;
  if (!LoadBassVST()) {
    // The empty list is stored before the message, so neither the binding nor the message is tried
    // again until the list is discarded.
    VSTPlugins = std::make_unique<TPluginList>();
    MyMessageBox("VST bridge load error", "Error", MB_ICONERROR);
    return nullptr;
  }
  return std::make_unique<TVSTPluginScan>(BassVst(), VSTFolderFromLines(ini.VSTFolder),
                                          std::thread::hardware_concurrency());
}

void SetVSTPluginList(TPluginList list) {
  VSTPlugins = std::make_unique<TPluginList>(std::move(list));
}

void ForgetVSTPluginList() { VSTPlugins.reset(); }

void StartVSTItemsOfEveryManager() {
  // As above: a change handler may create or destroy managers.
  const std::vector<TDSPManager*> managers = AllDSPManagers();
  for (TDSPManager* manager : managers) manager->RestartVST();
}

void DiscardVSTPluginList() {
  TSystemIni& ini = PluginsSystemIni();
  const bool allowed = ini.AllowVstPlugins;
  // The switch is off for this one call so that UpdateVSTPluginList takes its switched-off branch;
  // the old value comes back afterwards, also when the call throws.
  ini.AllowVstPlugins = false;
  try {
    UpdateVSTPluginList();
  } catch (...) {
    ini.AllowVstPlugins = allowed;
    throw;
  }
  ini.AllowVstPlugins = allowed;
}

}  // namespace linkdesk
