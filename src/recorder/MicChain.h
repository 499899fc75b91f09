#pragma once
// The microphone effects chain of the player configuration (MicDSPList), as the recorder runs it:
// a push stream of the audio layer carries each captured block through the switched-on items,
// attached in chain order by the effects manager (equaliser with the system configuration's band
// layout, compressor, gain, VST plug-ins with their stored parameters).
//
// Needs InitPlugins (effects/PluginSetup.h) first. The chain is built and torn down on the UI
// thread; Process runs on the capture thread. The items' run-time members (handles, effect
// objects) are used while the chain exists; their stored settings are only read, and the
// recorder never saves the configuration.

#include <string>
#include <vector>

#include "effects/chain/DSPItem.h"
#include "recorder/SampleChain.h"

namespace linkdesk {

class TSystemIni;

// A factory that builds the chain of items; items must outlive every chain it builds.
SampleChainFactory MakeMicChain(TDSPItemsC& items);

// One line for the user for every switched-on item that the recorder skips, with the reason
// (WhyItemCannotRun: a Winamp DSP plug-in, VST plug-ins switched off in ini, a missing file).
std::vector<std::string> MicChainNotes(const TDSPItemsC& items, const TSystemIni& ini);

// One line for every running VST item whose plug-in stopped on its own (it crashed or stopped
// answering; its sound passes unchanged from then on). UI thread, while the chain exists.
std::vector<std::string> MicChainFaultNotes(const TDSPItemsC& items);

}  // namespace linkdesk
