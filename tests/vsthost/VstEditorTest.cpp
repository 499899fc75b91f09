// The editor of a real plug-in embedded in a window of a private X11 server (drawn by the
// plug-in's host process), and no editor at all without a display.

#include <gtest/gtest.h>
#include <signal.h>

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

  // Loads the plug-in on channel 0 into vst_ and reads its information.
  void Load(TBassVstInfo& Info) {
    const std::string path = folder_.File("eq.so");
    vst_ = VstLibrary().ChannelSetDSP(0, path.c_str(), 0, 1);
    ASSERT_NE(vst_, 0u);
    ASSERT_TRUE(VstLibrary().GetInfo(vst_, &Info));
  }

  uint32_t vst_ = 0;

  test::TempDir folder_;
  test::TempDir cache_;
  test::EnvironmentOverride cacheHome_{"XDG_CACHE_HOME", cache_.Path()};
};

TEST_F(VstEditorTest, EditorOpensInsideTheGivenWindowAndClosesForWindowZero) {
  test::XvfbDisplay server;
  test::EnvironmentOverride display("DISPLAY", server.Name());
  test::XTestWindow window(server.Name());

  TBassVstInfo info;
  ASSERT_NO_FATAL_FAILURE(Load(info));
  EXPECT_EQ(info.hasEditor, 1u);
  EXPECT_GT(info.editorWidth, 0u);
  EXPECT_GT(info.editorHeight, 0u);

  ASSERT_TRUE(VstLibrary().EmbedEditor(vst_, window.Id()));
  EXPECT_TRUE(window.WaitForChildCreated());
  // The editor runs in its host process and draws there, into a child of our window.
  EXPECT_TRUE(window.WaitForPixelsOfColours(16));
  EXPECT_TRUE(VstLibrary().EmbedEditor(vst_, 0));
  EXPECT_TRUE(window.WaitForChildDestroyed());
  EXPECT_TRUE(VstLibrary().ChannelRemoveDSP(0, vst_));
}

// With the editor closed the information (and the fault in it, which takebooth reads on every
// tick) comes from what the library knows: a host that cannot answer now is not asked.
TEST_F(VstEditorTest, TheInformationOfAnInstanceWithItsEditorClosedAsksTheHostNothing) {
  test::XvfbDisplay server;
  test::EnvironmentOverride display("DISPLAY", server.Name());
  TBassVstInfo loaded;
  ASSERT_NO_FATAL_FAILURE(Load(loaded));
  const std::vector<pid_t> hosts = test::ChildProcessesNamed("vst-host");
  ASSERT_EQ(hosts.size(), 1u);

  kill(hosts[0], SIGSTOP);
  TBassVstInfo info;
  EXPECT_TRUE(VstLibrary().GetInfo(vst_, &info));
  kill(hosts[0], SIGCONT);

  EXPECT_STREQ(info.faultText, "");
  EXPECT_EQ(info.hasEditor, 1u);
  EXPECT_EQ(info.editorWidth, loaded.editorWidth);
  EXPECT_EQ(info.editorHeight, loaded.editorHeight);
  EXPECT_TRUE(VstLibrary().ChannelRemoveDSP(0, vst_));
}

TEST_F(VstEditorTest, WithoutADisplayThereIsNoEditor) {
  test::EnvironmentOverride display("DISPLAY", std::nullopt);
  TBassVstInfo info;
  ASSERT_NO_FATAL_FAILURE(Load(info));
  EXPECT_EQ(info.hasEditor, 0u);
  EXPECT_EQ(info.editorWidth, 0u);
  EXPECT_FALSE(VstLibrary().EmbedEditor(vst_, 0x400001));
  EXPECT_TRUE(VstLibrary().ChannelRemoveDSP(0, vst_));
}

}  // namespace
}  // namespace linkdesk
