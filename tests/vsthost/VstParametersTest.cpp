// Parameters of real Debian plug-ins through the library's entry points, on channel 0 (an
// instance for parameters and editor only).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "VstLibrary.h"
#include "support/EnvironmentOverride.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::VstLibrary;

struct TParamCase {
  const char* Label;
  const char* Path;
  int32_t Index;
  const char* Name;
};

class VstParametersTest : public ::testing::TestWithParam<TParamCase> {
 protected:
  // The plug-in alone in a folder: a first question about a file probes its whole folder.
  void SetUp() override {
    std::filesystem::create_symlink(GetParam().Path, folder_.File("plugin.so"));
  }

  test::TempDir folder_;
  test::TempDir cache_;
  test::EnvironmentOverride cacheHome_{"XDG_CACHE_HOME", cache_.Path()};
};

TEST_P(VstParametersTest, SetValueIsReadBackAndShownInTheDisplayText) {
  const TParamCase& c = GetParam();
  const std::string path = folder_.File("plugin.so");
  const uint32_t vst = VstLibrary().ChannelSetDSP(0, path.c_str(), 0, 1);
  ASSERT_NE(vst, 0u);
  const int32_t count = VstLibrary().GetParamCount(vst);
  ASSERT_GT(count, c.Index);

  TBassVstParamInfo low, high;
  ASSERT_TRUE(VstLibrary().SetParam(vst, c.Index, 0.0f));
  EXPECT_FLOAT_EQ(VstLibrary().GetParam(vst, c.Index), 0.0f);
  ASSERT_TRUE(VstLibrary().GetParamInfo(vst, c.Index, &low));
  ASSERT_TRUE(VstLibrary().SetParam(vst, c.Index, 1.0f));
  EXPECT_FLOAT_EQ(VstLibrary().GetParam(vst, c.Index), 1.0f);
  ASSERT_TRUE(VstLibrary().GetParamInfo(vst, c.Index, &high));
  EXPECT_STREQ(low.name, c.Name);
  EXPECT_STRNE(low.display, high.display);
  EXPECT_LT(std::string(high.display).size(), sizeof high.display);

  // Out of range and unknown handles answer with failure, never with the plug-in.
  TBassVstParamInfo none;
  EXPECT_FALSE(VstLibrary().SetParam(vst, count, 0.5f));
  EXPECT_FALSE(VstLibrary().GetParamInfo(vst, -1, &none));
  EXPECT_FALSE(VstLibrary().SetParam(vst + 1000, 0, 0.5f));
  EXPECT_FALSE(VstLibrary().ChannelRemoveDSP(7, vst));

  // A second instance of the same file lives beside the first under its own handle.
  const uint32_t other = VstLibrary().ChannelSetDSP(0, path.c_str(), 0, 1);
  ASSERT_NE(other, 0u);
  EXPECT_NE(other, vst);
  EXPECT_FLOAT_EQ(VstLibrary().GetParam(vst, c.Index), 1.0f);
  EXPECT_TRUE(VstLibrary().ChannelRemoveDSP(0, other));
  EXPECT_TRUE(VstLibrary().ChannelRemoveDSP(0, vst));
  EXPECT_FALSE(VstLibrary().ChannelRemoveDSP(0, vst));
}

INSTANTIATE_TEST_SUITE_P(
    RealPlugins, VstParametersTest,
    ::testing::Values(TParamCase{"DpfEqMaster", "/usr/lib/vst/3BandEQ-vst.so", 3, "Master"},
                      TParamCase{"LspCompressorBypass",
                                 "/usr/lib/vst/lsp-plugins/compressor-mono.so", 0, "bypass"}),
    [](const ::testing::TestParamInfo<TParamCase>& info) { return info.param.Label; });

}  // namespace
}  // namespace linkdesk
