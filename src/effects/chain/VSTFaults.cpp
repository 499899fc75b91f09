/*
 * Reads a VST instance's fault from the library's information record, and words it for the user.
 */
#include "effects/chain/VSTFaults.h"

#include <cstring>

#include "effects/plugins/BassVstBinding.h"

namespace linkdesk {

std::string VSTItemFault(const TDSPItemC& item) {
  TBassVstInfo info;
  if (!item.IsVST() || item.H == 0 || !BassVSTLoaded() || !BassVst().GetInfo(item.H, &info))
    return "";
  // strnlen stops at the field's end, so a fault text with no terminating zero is not read past
  // the array.
  return std::string(info.faultText, strnlen(info.faultText, sizeof info.faultText));
}

std::string VSTItemFaultMessage(const TDSPItemC& item, const std::string& fault) {
  // An item with no display name is named by its plug-in path.
  const std::string& name = item.DispName.empty() ? item.PluginPath : item.DispName;
  return "The VST plug-in \"" + name + "\" stopped (" + fault +
         "). Its sound passes unchanged; Configure starts it again.";
}

}  // namespace linkdesk
