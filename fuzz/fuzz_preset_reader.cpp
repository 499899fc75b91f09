// Feeds arbitrary bytes to the preset readers: as the hexadecimal "Settings" value of both
// kinds, and as a whole preset file of both kinds. Whatever is decoded must encode to a value of
// the preset's length that decodes to the same values again.

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzRequire.h"
#include "effects/presets/PresetFiles.h"
#include "effects/presets/PresetHex.h"
#include "support/TempDir.h"

namespace {

using linkdesk::fuzz::Require;

void CheckEq(const linkdesk::TEqPresetGains& gains) {
  const std::string hex = linkdesk::EncodeEqPreset(gains);
  Require(hex.size() == 2 * sizeof(gains));
  Require(linkdesk::DecodeEqPreset(hex) == gains);
}

void CheckCompressor(const linkdesk::TCompressorPresetValues& values) {
  const std::string hex = linkdesk::EncodeCompressorPreset(values);
  Require(hex.size() == 2 * sizeof(values));
  const linkdesk::TCompressorPresetValues again = linkdesk::DecodeCompressorPreset(hex);
  for (size_t i = 0; i < values.size(); ++i) {
    Require(std::bit_cast<uint64_t>(again[i]) == std::bit_cast<uint64_t>(values[i]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckEq(linkdesk::DecodeEqPreset(bytes));
  CheckCompressor(linkdesk::DecodeCompressorPreset(bytes));

  // One equaliser preset file below a private data folder.
  static const linkdesk::test::TempDir dataFolder;
  static const std::string path = [] {
    std::filesystem::create_directories(linkdesk::GetEqPresetFolder(dataFolder.Path()));
    return linkdesk::GetEqPresetFolder(dataFolder.Path()) + "p.eqp";
  }();
  linkdesk::test::WriteFile(path, std::string(bytes));
  const auto gains = linkdesk::LoadEqPreset(dataFolder.Path(), "p");
  Require(gains.has_value());
  CheckEq(*gains);
  // The same bytes as a compressor preset: only the section differs.
  const auto values = linkdesk::LoadCompressorPreset(path);
  Require(values.has_value());
  CheckCompressor(*values);
  return 0;
}
