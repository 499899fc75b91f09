#pragma once
// The process-wide lists of effect plug-ins the chain can name, and the list of every effect the
// add-effect dialog offers. Winamp DSP plug-ins come from the plug-in folder (top level only), VST
// plug-ins from the configured VST folder and its subfolders. Each list is absent until it is
// first asked for while its kind is allowed in the system configuration, then kept (no folder is
// scanned again while its list exists) until its kind is switched off or the list is rescanned.
//
// Thread: UI thread only; the lists are process-wide and unsynchronised (a scan's own threads
// touch none of them). Needs InitPlugins.
// Problems are shown in message boxes; nothing throws except allocation failure.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/chain/DSPItem.h"

namespace linkdesk {

// One entry of a plug-in list.
struct TPluginItem {
  std::string DisplayName;  // what the add-effect dialog offers
  std::string Path;         // Winamp DSP: bare file name; VST: folder + file name
  TPluginType T = ptDSP;    // ptDSP or ptVST
  uint32_t H = 0;           // Winamp DSP: the loaded plug-in (owned by the list); VST: always 0
};

using TPluginList = std::vector<TPluginItem>;

// The lists, or null while absent.
const TPluginList* DSPPluginList();
const TPluginList* VSTPluginList();

// Winamp DSP plug-ins switched off: frees every loaded one and discards the list. Otherwise, when
// the list is absent, builds it: one entry per "dsp_*.dll" file of the plug-in folder, loaded or
// not, shown as "(DSP) <name the library reports> [<file>]".
void UpdateDSPPluginList();

class TVSTPluginScan;

// VST plug-ins switched off: stops the VST items of every manager, then discards the list.
// Otherwise, when the list is absent, scans the VST folder and its subfolders and waits for the
// scan (StartVSTPluginScan, VSTPluginScan.h), whose entries become the list.
void UpdateVSTPluginList();

// While VST plug-ins are switched on and the list is absent: binds the VST library and starts a
// scan of the VST folder on threads of its own; SetVSTPluginList takes its entries. Null when no
// scan is due, and when the library cannot be bound: that shows "VST bridge load error" and leaves
// the list present and empty, so the message comes once per life of the list.
std::unique_ptr<TVSTPluginScan> StartVSTPluginScan();

// Makes list (a scan's entries) the VST list.
void SetVSTPluginList(TPluginList list);

// After the VST folder changed: stops the VST items of every manager and discards the VST list,
// so that the next GetAvailableDSPs scans the new folder.
void DiscardVSTPluginList();

// "Refresh list": forgets the VST list, so that the next scan shows the plug-in files added,
// removed or changed since as they are now. The running VST items go on running.
void ForgetVSTPluginList();

// After VST plug-ins were switched on or the VST folder changed: every manager starts its
// switched-on VST items that are not running and whose files exist (TDSPManager::RestartVST).
void StartVSTItemsOfEveryManager();

// A new list of every effect that can be added: Equalizer, Compressor and Gain, then one item per
// Winamp DSP plug-in, then one per VST plug-in (the lists are brought up to date first).
std::unique_ptr<TDSPItemsC> GetAvailableDSPs();

// The same, with the VST plug-ins of the VST list as it is (none while it is absent): the VST
// list is neither scanned nor discarded.
std::unique_ptr<TDSPItemsC> ListAvailableDSPs();

}  // namespace linkdesk
