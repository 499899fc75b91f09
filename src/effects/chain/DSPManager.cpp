/*
 * Runs effects chains on channels; every manager enters a process-wide registry when constructed
 * and leaves it when destroyed. StartDSP and StopDSP pick the path by item type: the built-in kind
 * table, the Winamp DSP calls or the VST binding. Both end in Changed, so the observer hears of
 * each step. StartAllDSPs, RestartDSP, StopVST and RestartVST loop by index through these two, so
 * every item change takes the same path.
 */
#include "effects/chain/DSPManager.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "audio/WinampDsp.h"
#include "config/SystemIni.h"
#include "effects/chain/BuiltInKinds.h"
#include "effects/chain/IntegratedDSP.h"
#include "effects/chain/ItemRunCheck.h"
#include "effects/chain/PluginLists.h"
#include "effects/plugins/BassVstBinding.h"
#include "effects/plugins/FloatExceptionsMasked.h"
#include "effects/plugins/PluginSetup.h"
#include "effects/plugins/VstPathArgument.h"
#include "util/MessageBox.h"
#include "util/text/NameCompare.h"
#include "util/text/SystemCodePageText.h"

namespace linkdesk {
namespace {

std::vector<TDSPManager*>& Registry() {
  // A function-local static, so the list exists before the first manager adds itself.
  static std::vector<TDSPManager*> managers;
  return managers;
}

}  // namespace

const std::vector<TDSPManager*>& AllDSPManagers() { return Registry(); }

bool IsVSTSkipped(const std::string& pluginPath) {
  const std::string_view fileName = FileNamePart(pluginPath);
  const std::string& settings = PluginsSystemIni().VSTSkipSettings;
  // An empty setting skips nothing; empty pieces from ";;" or a trailing ';' only match an empty
  // file name.
  if (settings.empty()) return false;
  size_t start = 0;
  while (true) {
    const size_t end = settings.find(';', start);
    const std::string_view piece =
        std::string_view(settings).substr(start, end == std::string::npos ? end : end - start);
    if (SameTextIgnoringCase(piece, fileName)) return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

TDSPManager::TDSPManager(std::string AName) : FName(std::move(AName)) {
  Registry().push_back(this);
}

TDSPManager::~TDSPManager() { std::erase(Registry(), this); }

size_t TDSPManager::ItemCount() const { return DSPList == nullptr ? 0 : DSPList->Count(); }

TDSPItemC& TDSPManager::Item(size_t idx) {
  if (idx >= ItemCount()) throw std::out_of_range("no effect at index " + std::to_string(idx));
  return DSPList->Items(idx);
}

void TDSPManager::StartDSP(size_t idx) {
  TDSPItemC& item = Item(idx);
  if (item.T == dspIntegrated) {
    item.State = psActive;
    // The effect is switched on before its Params are applied, since the equaliser and the
    // compressor apply them only once attached.
    item.IntDsp = BuiltInKindOf(item.IntDSPKind).Create(item, WorkChannel);
    item.IntDsp->SetDSP(true);
    item.IntDsp->UpdateDSP();
  } else if (item.IsWinampDSP()) {
    // Started before attached; the handle comes from the plug-in list (see RelinkWinampDSPs).
    BASS_WADSP_Start(item.H, 0, 0);
    item.State = psActive;
    BASS_WADSP_ChannelSetDSP(item.H, WorkChannel, kEffectPriority);
  } else if (item.IsVST() && BassVSTLoaded()) {
    StartVST(item);
  }
  Changed();
}

void TDSPManager::StartVST(TDSPItemC& item) {
  // A missing file is no fault of the moment: Configure and the recorder's notes say why the
  // item does not run.
  if (!WhyItemCannotRun(item, PluginsSystemIni()).empty()) return;
  // Stays in force across both the load and the parameter restore below.
  const TFloatExceptionsMasked masked;
  const TVstPathArgument path(item.PluginPath);
  try {
    item.H = BassVst().ChannelSetDSP(WorkChannel, path.Path(), path.Flags(), kEffectPriority);
  } catch (const std::exception& fault) {
    MyMessageBox("Unable to start VST plugin (" + item.PluginPath + "): " + fault.what(), "",
                 MB_ICONERROR);
  }
  if (item.H == 0) return;
  item.State = psActive;
  // LoadVSTParams needs State psActive, so it is set first.
  if (!IsVSTSkipped(item.PluginPath)) item.LoadVSTParams();
}

void TDSPManager::StopDSP(size_t idx) {
  TDSPItemC& item = Item(idx);
  if (item.T == dspIntegrated) {
    if (item.IntDsp) {
      item.IntDsp->SetDSP(false);
      // Switched off before release, so the effect leaves the channel while its object still
      // exists.
      item.IntDsp.reset();
    }
  } else if (item.IsWinampDSP()) {
    if (item.H != 0) {
      // Detached before stopped; H stays, as the plug-in list holds it.
      BASS_WADSP_ChannelRemoveDSP(item.H);
      BASS_WADSP_Stop(item.H);
    }
  } else if (item.IsVST()) {
    StopVSTItem(item);
  }
  Changed();
}

void TDSPManager::StopVSTItem(TDSPItemC& item) {
  if (!BassVSTLoaded() || item.H == 0) return;
  const TFloatExceptionsMasked masked;
  // Parameters are read while the instance still exists. H then becomes 0, which RestartVST takes
  // as needing a new instance.
  item.SaveVSTParams();
  BassVst().ChannelRemoveDSP(WorkChannel, item.H);
  item.H = 0;
  item.Frm.reset();
}

void TDSPManager::RelinkWinampDSPs() {
  const TPluginList* plugins = DSPPluginList();
  if (plugins == nullptr) return;
  // Each plug-in is matched to every item of the same file name, ignoring case; an item matching
  // none keeps its H.
  for (const TPluginItem& plugin : *plugins) {
    for (size_t i = 0; i < ItemCount(); ++i) {
      TDSPItemC& item = Item(i);
      if (item.IsWinampDSP() && SameTextIgnoringCase(plugin.Path, item.PluginPath)) {
        item.H = plugin.H;
      }
    }
  }
}

void TDSPManager::StartAllDSPs() {
  const TSystemIni& ini = PluginsSystemIni();
  if (ini.AllowWinampPlugins) {
    UpdateDSPPluginList();
    RelinkWinampDSPs();
  }
  if (ini.AllowVstPlugins) LoadBassVST();
  // Everything stops before anything starts, so no item is started twice and switched-on items
  // start in list order.
  for (size_t i = 0; i < ItemCount(); ++i) StopDSP(i);
  for (size_t i = 0; i < ItemCount(); ++i) {
    if (Item(i).State == psActive) StartDSP(i);
  }
}

void TDSPManager::RestartDSP(size_t idx) {
  StopDSP(idx);
  StartDSP(idx);
}

void TDSPManager::StopVST() {
  for (size_t i = 0; i < ItemCount(); ++i) {
    if (Item(i).IsVST()) StopDSP(i);
  }
}

void TDSPManager::RestartVST() {
  // Binds the library when needed; a failed bind ends the call.
  if (!PluginsSystemIni().AllowVstPlugins || !(BassVSTLoaded() || LoadBassVST())) return;
  for (size_t i = 0; i < ItemCount(); ++i) {
    const TDSPItemC& item = Item(i);
    // H == 0 picks switched-on items whose instance is gone, for example after StopVST; running
    // ones are left alone.
    if (item.IsVST() && item.State == psActive && item.H == 0) StartDSP(i);
  }
}

void TDSPManager::SaveAllVSTParams() {
  for (size_t i = 0; i < ItemCount(); ++i) {
    TDSPItemC& item = Item(i);
    if (item.IsVST()) item.SaveVSTParams();
  }
}

void TDSPManager::Changed() {
  if (OnChange) OnChange(*this);
}

void TDSPManager::SetSongTitle(const std::string& title) {
  FSongTitle = title;
  // Winamp DSP plug-ins take 8-bit text in the system's code page.
  const std::string text = ToSystemCodePage(FSongTitle);
  for (size_t i = 0; i < ItemCount(); ++i) {
    const TDSPItemC& item = Item(i);
    if (!item.IsWinampDSP()) continue;
    BASS_WADSP_SetSongTitle(item.H, text.c_str());
    BASS_WADSP_SetFileName(item.H, text.c_str());
  }
}

}  // namespace linkdesk
