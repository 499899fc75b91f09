#pragma once
// The "Save..." command of the equaliser and compressor windows: asks for a name, stores the
// chain item's settings as a preset of that name in the manager's folder and rebuilds the
// manager's menus.
//
// In order: ask (caption "Save", prompt "Preset name", pre-filled with the item's PresetName;
// cancel ends the command); drop the characters a file name may not hold (" * / : < > ? \ |);
// create the preset folder; stop without writing when the item has more Params lines than the
// preset holds values (12 gains, 5 compressor values); write the values (missing ones 0, lines
// that are no number 0) over any preset of that name and make the name the item's PresetName.
// A write that fails leaves the old file and PresetName as they were and shows "An error
// occurred: " (equaliser) or "Unable to save preset: " (compressor) with the error's text,
// caption "Error". The menus are rebuilt after a write or a failure.
//
// Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "effects/chain/DSPItem.h"
#include "effects/presets/PresetManager.h"

namespace linkdesk {

// The input dialog: shows caption, prompt and an edit box holding value; the text entered, or
// nothing when the user cancelled.
using TPresetNameQuery = std::function<std::optional<std::string>(
    const std::string& caption, const std::string& prompt, const std::string& value)>;

void SaveEqPreset(TDSPItemC& item, TPresetManager& presets, const TPresetNameQuery& askName);
void SaveCompressorPreset(TDSPItemC& item, TPresetManager& presets,
                          const TPresetNameQuery& askName);

}  // namespace linkdesk
