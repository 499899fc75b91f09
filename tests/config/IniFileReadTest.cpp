/*
 * Runs every shared IniReadCases entry through TIniFile: the case's bytes go into a fresh
 * temporary file, the asked key is read with kIniDefault as the default, and the answer must equal
 * the case's expected text.
 */
#include <gtest/gtest.h>

#include "config/IniFile.h"
#include "config/IniReadCases.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::IniReadCase;
using test::TempDir;

class IniFileReadTest : public testing::TestWithParam<IniReadCase> {};

TEST_P(IniFileReadTest, ReadsLikeTheWindowsProfileFunctions) {
  const IniReadCase& c = GetParam();
  TempDir dir;
  test::WriteFile(dir.File("test.ini"), c.content);
  const TIniFile ini(dir.File("test.ini"));
  EXPECT_EQ(ini.ReadString(c.section, c.key, test::kIniDefault), c.expected) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Cases, IniFileReadTest, testing::ValuesIn(test::IniReadCases()),
                         [](const testing::TestParamInfo<IniReadCase>& info) {
                           return std::to_string(info.index);
                         });

}  // namespace
}  // namespace linkdesk
