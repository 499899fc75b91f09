/*
 * Builds the preset folder paths under the data folder and moves preset values between INI files
 * and the hex codec. Loading first checks that the file exists, so a missing preset gives nothing
 * rather than an empty INI read. Writing encodes the values and sets the Settings key through
 * TIniFile.
 */
#include "effects/presets/PresetFiles.h"

#include <filesystem>
#include <system_error>

#include "config/IniFile.h"
#include "util/SpecialFolders.h"
#include "util/Utf8Path.h"

namespace linkdesk {
namespace {

constexpr char kSettingsKey[] = "Settings";
constexpr char kEqSection[] = "Equalizer";
constexpr char kCompressorSection[] = "Compressor";

// The key's text, or nothing when fileName is not an existing file.
std::optional<std::string> ReadSettings(const std::string& fileName, const char* section) {
  std::error_code error;
  // An error while checking, such as an unreadable parent folder, also counts as no file.
  if (!std::filesystem::is_regular_file(Utf8Path(fileName), error)) return std::nullopt;
  // A file without the section or key yields "", which decodes to all zeros.
  return TIniFile(fileName).ReadString(section, kSettingsKey, "");
}

}  // namespace

std::string GetEqPresetFolder(const std::string& dataFolder) {
  const char delimiter = PathDelimiter();
  return dataFolder + "Presets" + delimiter + "Equalizer" + delimiter;
}

std::string GetCompressorPresetFolder(const std::string& dataFolder) {
  const char delimiter = PathDelimiter();
  return dataFolder + "Presets" + delimiter + "Compressor" + delimiter;
}

std::optional<TEqPresetGains> LoadEqPreset(const std::string& dataFolder, const std::string& name) {
  // The name is used as given: name "Rock" on Linux looks up dataFolder +
  // "Presets/Equalizer/Rock.eqp".
  const auto settings = ReadSettings(GetEqPresetFolder(dataFolder) + name + ".eqp", kEqSection);
  if (!settings) return std::nullopt;
  return DecodeEqPreset(*settings);
}

std::optional<TCompressorPresetValues> LoadCompressorPreset(const std::string& fileName) {
  const auto settings = ReadSettings(fileName, kCompressorSection);
  if (!settings) return std::nullopt;
  return DecodeCompressorPreset(*settings);
}

void WriteEqPresetFile(const std::string& fileName, const TEqPresetGains& gains) {
  TIniFile(fileName).WriteString(kEqSection, kSettingsKey, EncodeEqPreset(gains));
}

void WriteCompressorPresetFile(const std::string& fileName, const TCompressorPresetValues& values) {
  TIniFile(fileName).WriteString(kCompressorSection, kSettingsKey, EncodeCompressorPreset(values));
}

}  // namespace linkdesk
