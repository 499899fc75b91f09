#include "effects/presets/PresetSave.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "config/IniFile.h"
#include "effects/presets/PresetFiles.h"
#include "util/MessageBox.h"
#include "util/Utf8Path.h"
#include "util/text/TextHelpers.h"

namespace linkdesk {
namespace {

// A Params line as a whole number or a decimal number with '.': blanks around it and a leading
// '+' are allowed; anything else, out of range or not finite, gives 0.
template <class Number>
Number ParamValue(std::string_view line) {
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  line = line.substr(first, line.find_last_not_of(' ') - first + 1);
  if (line.size() > 1 && line.front() == '+' && line[1] != '-') line.remove_prefix(1);
  Number value = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  if (error != std::errc() || end != line.data() + line.size()) return 0;
  if constexpr (std::is_floating_point_v<Number>) {
    if (!std::isfinite(value)) return 0;
  }
  return value;
}

// The typed name without the characters a file name may not hold; NUL would cut the path short.
std::string PresetNameFrom(const std::string& typed) {
  std::string name = SafeFileName(typed);
  std::erase(name, '\0');
  return name;
}

template <class Values>
void SavePreset(TDSPItemC& item, TPresetManager& presets, const TPresetNameQuery& askName,
                std::string_view extension, void (*write)(const std::string&, const Values&),
                std::string_view failurePrefix) {
  const std::optional<std::string> typed = askName("Save", "Preset name", item.PresetName);
  if (!typed) return;
  const std::string name = PresetNameFrom(*typed);
  // A folder that cannot be made fails the write below, whose message tells why.
  std::error_code ignored;
  std::filesystem::create_directories(Utf8Path(presets.PresetFolder()), ignored);
  Values values{};
  if (item.Params.size() > values.size()) return;
  for (size_t i = 0; i < item.Params.size(); ++i) {
    values[i] = ParamValue<typename Values::value_type>(item.Params[i]);
  }
  try {
    write(presets.PresetFolder() + name + "." + std::string(extension), values);
    item.PresetName = name;
  } catch (const EIniFileError& error) {
    MyMessageBox(std::string(failurePrefix) + error.what(), "Error", MB_ICONERROR);
  }
  presets.UpdateMenus();
}

}  // namespace

void SaveEqPreset(TDSPItemC& item, TPresetManager& presets, const TPresetNameQuery& askName) {
  SavePreset<TEqPresetGains>(item, presets, askName, "eqp", WriteEqPresetFile,
                             "An error occurred: ");
}

void SaveCompressorPreset(TDSPItemC& item, TPresetManager& presets,
                          const TPresetNameQuery& askName) {
  SavePreset<TCompressorPresetValues>(item, presets, askName, "cmp", WriteCompressorPresetFile,
                                      "Unable to save preset: ");
}

}  // namespace linkdesk
