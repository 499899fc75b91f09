#pragma once
// Why a chain item cannot run here, in words for the user: the effects window says it when the
// user configures such an item, and the recorder lists it for every switched-on item it skips.
//
// Thread: any thread that may read the system configuration (the UI thread). Throws nothing but
// allocation failure.

#include <string>

namespace linkdesk {

class TDSPItemC;
class TSystemIni;

// Why no Winamp DSP plug-in runs: they are Windows libraries, and the audio layer loads none.
inline constexpr char kWinampDspCannotRun[] =
    "Winamp DSP plug-ins are Windows libraries and cannot run on this system.";

// "" when nothing stands in the item's way; otherwise one sentence: a Winamp DSP plug-in (a
// Windows library), a VST item while VST plug-ins are switched off, a VST item whose file is
// missing. Whether the item is ticked is not looked at.
std::string WhyItemCannotRun(const TDSPItemC& item, const TSystemIni& ini);

}  // namespace linkdesk
