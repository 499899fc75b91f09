#pragma once
// Running VST instances that stopped on their own: each plug-in runs in a process of its own
// (the VST library's host), and one that crashed or stopped answering passes the sound unchanged
// until it is started again. These read that state for the effects window and the recorder.
//
// Thread: UI thread only (the items' handles are the chain's). Needs the VST library bound for
// any answer other than "".

#include <string>

#include "effects/chain/DSPItem.h"

namespace linkdesk {

// The item's fault as the VST library words it ("crashed: Segmentation fault", "not
// responding"), "" while it runs or when it is no running VST item.
std::string VSTItemFault(const TDSPItemC& item);

// The sentence that tells the user once: "The VST plug-in "<name>" stopped (<fault>). Its sound
// passes unchanged; Configure starts it again."
std::string VSTItemFaultMessage(const TDSPItemC& item, const std::string& fault);

}  // namespace linkdesk
