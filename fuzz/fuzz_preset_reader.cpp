// Feeds arbitrary bytes to the preset readers: as the hexadecimal "Settings" value of both
// kinds, and as a whole preset file of both kinds. Whatever is decoded must encode to a value of
// the preset's length that decodes to the same values again.

#include <stdlib.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "effects/PresetFiles.h"
#include "effects/PresetHex.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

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

// One equaliser preset file below a private data folder in memory (/dev/shm), rewritten for
// every input and removed at exit.
class PresetFile {
 public:
  PresetFile() {
    std::string folder = "/dev/shm/linkdesk-fuzz-XXXXXX";
    Require(::mkdtemp(folder.data()) != nullptr);
    dataFolder_ = folder + "/";
    std::filesystem::create_directories(linkdesk::GetEqPresetFolder(dataFolder_));
    path_ = linkdesk::GetEqPresetFolder(dataFolder_) + "p.eqp";
  }
  ~PresetFile() {
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
  }
  void Hold(std::string_view bytes) {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out.flush()));
  }
  const std::string& DataFolder() const { return dataFolder_; }
  const std::string& Path() const { return path_; }

 private:
  std::string dataFolder_;
  std::string path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckEq(linkdesk::DecodeEqPreset(bytes));
  CheckCompressor(linkdesk::DecodeCompressorPreset(bytes));

  static PresetFile file;
  file.Hold(bytes);
  const auto gains = linkdesk::LoadEqPreset(file.DataFolder(), "p");
  Require(gains.has_value());
  CheckEq(*gains);
  // The same bytes as a compressor preset: only the section differs.
  const auto values = linkdesk::LoadCompressorPreset(file.Path());
  Require(values.has_value());
  CheckCompressor(*values);
  return 0;
}
