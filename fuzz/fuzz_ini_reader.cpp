// Feeds arbitrary bytes to the INI reader as a file, then writes one key, chosen by the first
// byte among the keys the text seems to hold (or a new one), and reads the file again: the key
// must read back as written, and every other key the first reading found must keep its value.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzRequire.h"
#include "config/IniFile.h"
#include "support/TempDir.h"

namespace {

using linkdesk::fuzz::Require;

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

struct Name {
  std::string Section, Key;
};

// Section and key names as a reader of the text would guess them, line by line.
std::vector<Name> GuessNames(std::string_view text) {
  std::vector<Name> names;
  std::string section;
  while (!text.empty()) {
    const size_t lineBreak = text.find('\n');
    const std::string_view line = Trim(text.substr(0, lineBreak));
    text.remove_prefix(lineBreak == std::string_view::npos ? text.size() : lineBreak + 1);
    if (line.starts_with('[')) {
      section = Trim(line.substr(1, line.find(']') - 1));
    } else if (const size_t equals = line.find('='); equals != std::string_view::npos) {
      names.push_back({section, std::string(line.substr(0, equals))});
    }
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  static const linkdesk::test::TempDir folder;
  static const std::string path = folder.File("fuzz.ini");
  linkdesk::test::WriteFile(path, std::string(text));

  const std::vector<Name> names = GuessNames(text);
  linkdesk::TIniFile ini(path);
  std::vector<std::pair<bool, std::string>> before;
  for (const Name& name : names) {
    before.emplace_back(ini.ValueExists(name.Section, name.Key),
                        ini.ReadString(name.Section, name.Key, ""));
    Require(ini.SectionExists(name.Section) || !before.back().first);
  }

  const size_t chosen = data[0] % (names.size() + 1);
  const Name target = chosen < names.size() ? names[chosen] : Name{"Fuzz", "Written"};
  const std::string value = "v " + std::to_string(size);
  try {
    ini.WriteString(target.Section, target.Key, value);
  } catch (const linkdesk::EIniFileError&) {
    return 0;  // a name the syntax can't hold
  }
  Require(ini.ReadString(target.Section, target.Key, "") == value);

  const linkdesk::TIniFile again(path);
  Require(again.ReadString(target.Section, target.Key, "") == value);
  for (size_t i = 0; i < names.size(); ++i) {
    if (SameName(names[i].Section, Trim(target.Section)) &&
        SameName(Trim(names[i].Key), Trim(target.Key))) {
      continue;
    }
    Require(again.ValueExists(names[i].Section, names[i].Key) == before[i].first);
    Require(again.ReadString(names[i].Section, names[i].Key, "") == before[i].second);
  }
  return 0;
}
