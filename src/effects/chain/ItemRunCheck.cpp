/*
 * Checks an item in a fixed order: a Winamp DSP item is always refused, a non-VST item always
 * passes, and a VST item fails on the switch before its file is looked at.
 */
#include "effects/chain/ItemRunCheck.h"

#include <filesystem>
#include <system_error>

#include "config/SystemIni.h"
#include "effects/chain/DSPItem.h"
#include "util/Utf8Path.h"

namespace linkdesk {

std::string WhyItemCannotRun(const TDSPItemC& item, const TSystemIni& ini) {
  if (item.IsWinampDSP()) return kWinampDspCannotRun;
  if (!item.IsVST()) return {};
  if (!ini.AllowVstPlugins) {
    return "VST plug-ins are turned off (tick \"VST plug-ins\" in the dialog of the \"+\" button).";
  }
  std::error_code error;
  // The error_code overload throws nothing, so a path that cannot be examined reads as a missing
  // file.
  if (!std::filesystem::is_regular_file(Utf8Path(item.PluginPath), error)) {
    return "The plug-in file \"" + item.PluginPath + "\" does not exist.";
  }
  return {};
}

}  // namespace linkdesk
