// Our INI reader beside the system's profile functions, which the station's Windows programs read
// the shared files with: every question of the case table gets the same answer from both.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "config/IniFile.h"
#include "config/IniReadCases.h"
#include "support/TempDir.h"
#include "util/platform/windows/WideText.h"

namespace linkdesk {
namespace {

using test::IniReadCase;
using test::TempDir;

std::string SystemAnswer(const IniReadCase& c, const std::string& path) {
  std::vector<wchar_t> buffer(4096);
  const DWORD length =
      GetPrivateProfileStringW(WideFromUtf8(c.section).c_str(), WideFromUtf8(c.key).c_str(),
                               WideFromUtf8(test::kIniDefault).c_str(), buffer.data(),
                               static_cast<DWORD>(buffer.size()), WideFromUtf8(path).c_str());
  return Utf8FromWide(std::wstring_view(buffer.data(), length));
}

class ProfileReadTest : public testing::TestWithParam<IniReadCase> {};

TEST_P(ProfileReadTest, OurReaderAnswersAsTheSystem) {
  const IniReadCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.File("test.ini");
  test::WriteFile(path, c.content);
  const std::string ours = TIniFile(path).ReadString(c.section, c.key, test::kIniDefault);
  EXPECT_EQ(ours, c.expected) << c.label;
  if (!c.oursOnly) {
    EXPECT_EQ(SystemAnswer(c, path), ours) << c.label;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileReadTest, testing::ValuesIn(test::IniReadCases()),
                         [](const testing::TestParamInfo<IniReadCase>& info) {
                           return std::to_string(info.index);
                         });

}  // namespace
}  // namespace linkdesk
