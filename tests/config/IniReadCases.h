#pragma once
// Files of shapes a hand-edited INI file can have, each with one question and the answer the
// Windows profile functions give. Linux checks our reader against the answers; the Windows test
// run asks the system's own functions the same questions beside ours.

#include <string>
#include <vector>

namespace linkdesk::test {

struct IniReadCase {
  const char* label;
  std::string content;
  const char* section;
  const char* key;
  const char* expected;  // kIniDefault when the default comes back
  // The empty section name, which means the main window's "[]" section to us and the lines
  // before the first section to the Windows functions: the system isn't asked.
  bool oursOnly = false;
};

inline constexpr const char* kIniDefault = "<default>";

const std::vector<IniReadCase>& IniReadCases();

}  // namespace linkdesk::test
