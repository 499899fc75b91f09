// The editor of a real plug-in embedded in a window of a private X11 server, and no editor at
// all without a display.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "VstLibrary.h"
#include "XvfbDisplay.h"
#include "support/EnvironmentOverride.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::VstLibrary;

class VstEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_symlink("/usr/lib/vst/3BandEQ-vst.so", folder_.File("eq.so"));
  }

  uint32_t Load() {
    const std::string path = folder_.File("eq.so");
    return VstLibrary().ChannelSetDSP(0, path.c_str(), 0, 1);
  }

  test::TempDir folder_;
  test::TempDir cache_;
  test::EnvironmentOverride cacheHome_{"XDG_CACHE_HOME", cache_.Path()};
};

TEST_F(VstEditorTest, EditorOpensInsideTheGivenWindowAndClosesForWindowZero) {
  test::XvfbDisplay server;
  test::EnvironmentOverride display("DISPLAY", server.Name());
  test::XTestWindow window(server.Name());

  const uint32_t vst = Load();
  ASSERT_NE(vst, 0u);
  TBassVstInfo info;
  ASSERT_TRUE(VstLibrary().GetInfo(vst, &info));
  EXPECT_EQ(info.hasEditor, 1u);
  EXPECT_GT(info.editorWidth, 0u);
  EXPECT_GT(info.editorHeight, 0u);

  ASSERT_TRUE(VstLibrary().EmbedEditor(vst, window.Id()));
  EXPECT_TRUE(window.WaitForChildCreated());
  EXPECT_TRUE(VstLibrary().EmbedEditor(vst, 0));
  EXPECT_TRUE(window.WaitForChildDestroyed());
  EXPECT_TRUE(VstLibrary().ChannelRemoveDSP(0, vst));
}

TEST_F(VstEditorTest, WithoutADisplayThereIsNoEditor) {
  test::EnvironmentOverride display("DISPLAY", std::nullopt);
  const uint32_t vst = Load();
  ASSERT_NE(vst, 0u);
  TBassVstInfo info;
  ASSERT_TRUE(VstLibrary().GetInfo(vst, &info));
  EXPECT_EQ(info.hasEditor, 0u);
  EXPECT_EQ(info.editorWidth, 0u);
  EXPECT_FALSE(VstLibrary().EmbedEditor(vst, 0x400001));
  EXPECT_TRUE(VstLibrary().ChannelRemoveDSP(0, vst));
}

}  // namespace
}  // namespace linkdesk
