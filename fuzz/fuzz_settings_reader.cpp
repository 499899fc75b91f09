// Feeds arbitrary bytes to the settings text reader, against the connection settings and a
// component with every kind of property. Whatever the reader accepts must write out as a text
// that it accepts again.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzComponent.h"
#include "settings/ComponentFile.h"
#include "settings/SettingsTextReader.h"
#include "settings/SettingsTextWriter.h"
#include "settings/TSettings.h"

namespace {

template <class Component>
void ReadAndRewrite(std::string_view bytes) {
  Component component;
  try {
    linkdesk::ReadComponentText(component, bytes);
  } catch (const linkdesk::EParserError&) {
    return;
  }
  const std::string text = linkdesk::WriteComponentText(component);
  Component again;
  try {
    linkdesk::ReadComponentText(again, text);
  } catch (const linkdesk::EParserError&) {
    std::abort();  // the writer produced a text its own reader rejects
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadAndRewrite<linkdesk::TSettings>(bytes);
  ReadAndRewrite<linkdesk::fuzz::TFuzzComponent>(bytes);
  return 0;
}
