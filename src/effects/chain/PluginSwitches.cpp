/*
 * Tests each plug-in item only against its own kind's switch; built-in items have no switch and
 * give false.
 */
#include "effects/chain/PluginSwitches.h"

#include "config/SystemIni.h"
#include "effects/chain/DSPItem.h"

namespace linkdesk {

bool PluginKindSwitchedOff(const TDSPItemC& item, const TSystemIni& ini) {
  return (item.IsWinampDSP() && !ini.AllowWinampPlugins) || (item.IsVST() && !ini.AllowVstPlugins);
}

}  // namespace linkdesk
