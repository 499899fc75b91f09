#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioChannels.h"
#include "config/SystemIni.h"
#include "effects/chain/DSPManager.h"
#include "effects/chain/PluginLists.h"
#include "effects/plugins/BassVstBinding.h"
#include "effects/plugins/FloatExceptionsMasked.h"
#include "effects/plugins/PluginFiles.h"
#include "effects/plugins/PluginSetup.h"
#include "util/MessageBox.h"
#include "util/text/NameCompare.h"
#include "util/text/SystemCodePageText.h"
#include "util/text/TextCodec.h"

namespace linkdesk {
namespace {

std::unique_ptr<TPluginList> VSTPlugins;

// The priority of the probing instances; they live only until their names are read.
constexpr int32_t kProbePriority = 1;

// Loads every plug-in file below folder on a dummy stream and appends an entry for each.
void ScanVSTFolder(const std::string& folder, TPluginList& list) {
  const uint32_t stream = BASS_StreamCreate(44100, 2, kStreamDecode, kStreamProcDummy, nullptr);
  std::vector<std::string> files;
  if (!folder.empty()) FindPluginFilesBelow(folder, kVSTPluginMask, files);
  {
    const TFloatExceptionsMasked masked;
    const TBassVstApi& vst = BassVst();
    for (const std::string& file : files) {
      const std::u16string path = Utf8ToUtf16(folder + file);
      uint32_t handle = 0;
      try {
        handle = vst.ChannelSetDSP(stream, path.c_str(), kVstUnicodePath, kProbePriority);
      } catch (const TVstHelperFailure& failure) {
        // Every further file would fail the same way: say it once.
        MyMessageBox(std::string("The VST plug-ins cannot be scanned: ") + failure.what(), "Error",
                     MB_ICONERROR);
        break;
      } catch (const std::exception& fault) {
        std::string text = "Error loading VST plugin (" + file + "): " + fault.what();
        text += " h=" + std::to_string(handle);
        MyMessageBox(text, "Error", MB_ICONERROR);
        continue;
      }
      if (handle == 0) continue;
      TBassVstInfo info;
      vst.GetInfo(handle, &info);
      vst.ChannelRemoveDSP(stream, handle);
      const std::string vendor = FromSystemCodePage(info.vendorName, sizeof info.vendorName);
      const std::string effect = FromSystemCodePage(info.effectName, sizeof info.effectName);
      list.push_back(
          {"(VST) " + vendor + " " + effect + " [" + file + "]", folder + file, ptVST, 0});
    }
  }
  BASS_StreamFree(stream);
  // Offered in the order of the names shown, not of the folder's entries.
  std::stable_sort(list.begin(), list.end(), [](const TPluginItem& a, const TPluginItem& b) {
    return CaseFolded(a.DisplayName) < CaseFolded(b.DisplayName);
  });
}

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
  if (VSTPlugins) return;
  VSTPlugins = std::make_unique<TPluginList>();
  if (!LoadBassVST()) {
    MyMessageBox("VST bridge load error", "Error", MB_ICONERROR);
    return;
  }
  ScanVSTFolder(VSTFolderFromLines(ini.VSTFolder), *VSTPlugins);
}

void RescanVSTPluginList() {
  VSTPlugins.reset();
  UpdateVSTPluginList();
}

void StartVSTItemsOfEveryManager() {
  // As above: a change handler may create or destroy managers.
  const std::vector<TDSPManager*> managers = AllDSPManagers();
  for (TDSPManager* manager : managers) manager->RestartVST();
}

void DiscardVSTPluginList() {
  TSystemIni& ini = PluginsSystemIni();
  const bool allowed = ini.AllowVstPlugins;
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
