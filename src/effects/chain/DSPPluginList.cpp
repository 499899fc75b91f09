/*
 * Loads the Winamp DSP plug-ins of the plug-in folder once into a module-wide list, which chain
 * items link to by file name. The list exists only while Winamp plug-ins are allowed; switching
 * them off frees the library and drops the list.
 */
#include <memory>
#include <string>
#include <vector>

#include "audio/WinampDsp.h"
#include "config/SystemIni.h"
#include "effects/chain/PluginLists.h"
#include "effects/plugins/FloatExceptionsMasked.h"
#include "effects/plugins/PluginFiles.h"
#include "effects/plugins/PluginSetup.h"
#include "util/text/SystemCodePageText.h"
#include "util/text/TextCodec.h"

namespace linkdesk {
namespace {

// Null before the first load and after Winamp plug-ins are switched off; DSPPluginList hands this
// null out.
std::unique_ptr<TPluginList> WinampDSPPlugins;

// Plug-in names are short; a longer text is cut here.
constexpr size_t kMaxPluginNameLength = 1024;

}  // namespace

const TPluginList* DSPPluginList() { return WinampDSPPlugins.get(); }

void UpdateDSPPluginList() {
  if (!PluginsSystemIni().AllowWinampPlugins) {
    BASS_WADSP_Free();
    WinampDSPPlugins.reset();
    return;
  }
  // Already loaded: files added to the folder later appear only after the list is dropped.
  if (WinampDSPPlugins) return;
  WinampDSPPlugins = std::make_unique<TPluginList>();
  BASS_WADSP_Init(PluginsMainWindow());
  const std::string& folder = GetPluginsFolder();
  std::vector<std::string> files;
  FindPluginFiles(folder, kDSPPluginMask, files);
  const TFloatExceptionsMasked masked;
  for (const std::string& file : files) {
    // The library takes the path as UTF-16.
    const std::u16string path = Utf8ToUtf16(folder + file);
    const uint32_t handle = BASS_WADSP_Load(path.c_str(), 0, 0, 10, 10, nullptr);
    const std::string name = FromSystemCodePage(BASS_WADSP_GetName(handle), kMaxPluginNameLength);
    // The display text is, for example, "(DSP) Name [file.dll]"; the bare file name is what items
    // store as PluginPath and match on.
    WinampDSPPlugins->push_back({"(DSP) " + name + " [" + file + "]", file, ptDSP, handle});
  }
}

}  // namespace linkdesk
