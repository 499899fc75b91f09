#include "recorder/MicChain.h"

namespace linkdesk {

std::vector<std::string> MicChainNotes(const TDSPItemsC& items) {
  std::vector<std::string> notes;
  for (size_t i = 0; i < items.Count(); ++i) {
    const TDSPItemC& item = items.Items(i);
    if (item.State != psActive || item.T != dspPlugin || item.PluginType != ptDSP) continue;
    const std::string& name = item.DispName.empty() ? item.PluginPath : item.DispName;
    notes.push_back("Skipped: the Winamp DSP plug-in \"" + name +
                    "\" cannot run on this system; the take is recorded without it.");
  }
  return notes;
}

}  // namespace linkdesk
