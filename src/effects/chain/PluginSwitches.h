#pragma once
// Whether the kind of plug-in a chain item names is switched off in the system configuration:
// such an item's row is drawn grey and the user may not switch it on.
//
// Thread: UI thread (reads the system configuration). Throws nothing.

namespace linkdesk {

class TDSPItemC;
class TSystemIni;

// True for a Winamp DSP item while AllowWinampPlugins is off and for a VST item while
// AllowVstPlugins is off; false for built-in items and every other item.
bool PluginKindSwitchedOff(const TDSPItemC& item, const TSystemIni& ini);

}  // namespace linkdesk
