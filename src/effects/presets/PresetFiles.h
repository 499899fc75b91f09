#pragma once
// The preset files of the built-in equaliser (".eqp") and compressor (".cmp"): INI files with
// the section "Equalizer" or "Compressor" and the key "Settings", whose value PresetHex.h
// describes. They live in the preset folders below the data folder; a preset's name is its file
// name without folder and extension.
//
// The equaliser window loads by name: the name of the file its "Load" entry hands over
// (TitleFromFileName), looked up again in the data folder with LoadEqPreset. The compressor
// window loads the file it is handed with LoadCompressorPreset.
//
// Main thread only (the effect windows); no lock.

#include <optional>
#include <string>

#include "effects/presets/PresetHex.h"

namespace linkdesk {

// dataFolder (ending in a path delimiter) + "Presets/Equalizer/" and "Presets/Compressor/", with
// the system's delimiter.
std::string GetEqPresetFolder(const std::string& dataFolder);
std::string GetCompressorPresetFolder(const std::string& dataFolder);

// The gains of the equaliser preset called name in the data folder's equaliser preset folder;
// nothing when there is no such file. A file without the key or with bad digits gives what
// DecodeEqPreset makes of it.
std::optional<TEqPresetGains> LoadEqPreset(const std::string& dataFolder, const std::string& name);
// The values of the compressor preset file fileName (full path); nothing when it does not exist.
std::optional<TCompressorPresetValues> LoadCompressorPreset(const std::string& fileName);

// Sets the "Settings" key of the preset file fileName (full path) in its folder, which must
// exist; other sections and keys of an existing file stay. The file is replaced atomically and
// flushed to disk, so a failed write leaves the previous file as it was. Raises EIniFileError
// (its text says which file and why) when the file cannot be read or written.
void WriteEqPresetFile(const std::string& fileName, const TEqPresetGains& gains);
void WriteCompressorPresetFile(const std::string& fileName, const TCompressorPresetValues& values);

}  // namespace linkdesk
