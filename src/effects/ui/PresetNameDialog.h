#pragma once
// The input dialog that asks for a preset's name when the user saves one: a modal text input
// with the caption and prompt the preset commands give, pre-filled with the current name.
//
// UI thread only.

#include "effects/presets/PresetSave.h"

class QWidget;

namespace linkdesk {

// A query showing the dialog over parent (which must outlive the query).
TPresetNameQuery AskPresetName(QWidget* parent);

}  // namespace linkdesk
