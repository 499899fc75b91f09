#pragma once
// The settings windows of the built-in effects (equaliser, compressor, gain). Each kind has at
// most one window at a time: opening one closes the window of that kind that is open, even when
// it shows the same item, then shows a new window for the item (not modal). Closing a window
// releases it; the Close functions close the window of their kind if one is open, whichever
// item it shows.
//
// The windows edit the item's Params at once and update its running effect after every change.
// The item must outlive the window: the chain closes the window of a built-in item's kind before
// it deletes the item.
//
// UI thread only. Needs InitPlugins (the equaliser layout, the preset folders, the main window).

#include "effects/chain/DSPItem.h"

namespace linkdesk {

// The window of the built-in item's kind (IntDSPKind), through the kind's row of this layer's
// table, which follows the core's table of kinds (effects/chain/BuiltInKinds.h).
void OpenBuiltInEffectWindow(TDSPItemC& item);
void CloseBuiltInEffectWindow(TIntDSPKind kind);

void OpenEqDSPFrm(TDSPItemC& item);
void OpenCompressorDSPFrm(TDSPItemC& item);
void OpenGainDSPFrm(TDSPItemC& item);

void CloseEqDSPFrm();
void CloseCompressorDSPFrm();
void CloseGainDSPFrm();

}  // namespace linkdesk
