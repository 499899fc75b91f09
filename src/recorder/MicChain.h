#pragma once
// The microphone effects chain of the player configuration (MicDSPList), as the recorder runs it.

#include <string>
#include <vector>

#include "effects/DSPItem.h"

namespace linkdesk {

// One line for the user for every switched-on item that cannot run here: Winamp DSP plug-ins
// are Windows libraries, so the recorder skips them.
std::vector<std::string> MicChainNotes(const TDSPItemsC& items);

}  // namespace linkdesk
