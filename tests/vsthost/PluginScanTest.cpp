// The effects chain's scan of a VST folder on threads of its own, through the real VST library:
// a plug-in that hangs in its probe holds up only its own file, and Cancel ends that probe,
// keeping what was found and caching nothing about the hanging file; a file whose name is not
// UTF-8 is listed and runs.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "VstLibrary.h"
#include "audio/AudioChannels.h"
#include "effects/chain/VSTPluginScan.h"
#include "effects/plugins/VstPathArgument.h"
#include "support/EnvironmentOverride.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

namespace fs = std::filesystem;

TBassVstApi RealVstApi() {
  const test::TVstLibrary& vst = test::VstLibrary();
  return TBassVstApi{vst.ChannelSetDSP,  vst.ChannelRemoveDSP, vst.EmbedEditor,
                     vst.GetInfo,        vst.GetParam,         vst.SetParam,
                     vst.GetParamCount,  vst.GetParamInfo};
}

TEST(PluginScanTest, CancelEndsAHangingProbeAndKeepsWhatWasFoundBefore) {
  const test::TempDir cache;
  const test::EnvironmentOverride cacheHome("XDG_CACHE_HOME", cache.Path());
  const test::TempDir plugins;
  fs::create_symlink("/usr/lib/vst/3BandEQ-vst.so", plugins.File("eq.so"));
  fs::copy_file(LINKDESK_VST_HANGING_PLUGIN, plugins.File("hang.so"));
  const test::MessageBoxRecorder boxes;

  TVSTPluginScan scan(RealVstApi(), plugins.Path() + "/", 2);
  // The equaliser's probe ends while the other one hangs (for 30 s, unless cancelled).
  for (int wait = 0; wait < 2000 && scan.Progress().Done == 0; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(scan.Progress().Done, 1u);
  EXPECT_EQ(scan.Progress().Total, 2u);
  EXPECT_FALSE(scan.Finished());
  // The hanging probe's helper (and the equaliser's, when it waits there for a further file).
  EXPECT_GE(test::ChildProcessesNamed("vst-probe").size(), 1u);

  scan.Cancel();

  EXPECT_TRUE(scan.Finished());
  EXPECT_TRUE(scan.Cancelled());
  EXPECT_EQ(test::ChildProcessesNamed("vst-probe").size(), 0u);  // ended and reaped
  const TPluginList found = scan.TakeList();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].DisplayName, "(VST) DISTRHO 3 Band EQ [eq.so]");
  EXPECT_EQ(found[0].Path, plugins.Path() + "/eq.so");
  EXPECT_EQ(test::ProbeCount(cache.Path()), 1u);
  const std::string cached = test::ReadFile(test::ProbeCacheFile(cache.Path()));
  EXPECT_NE(cached.find("eq.so"), std::string::npos) << cached;
  EXPECT_EQ(cached.find("hang.so"), std::string::npos) << cached;
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(PluginScanTest, AFileWhoseNameIsNotUtf8IsListedAndRuns) {
  const test::TempDir cache;
  const test::EnvironmentOverride cacheHome("XDG_CACHE_HOME", cache.Path());
  const test::TempDir plugins;
  const std::string latin1Name = "\xC9galiseur.so";  // "Égaliseur" in Latin-1
  fs::create_symlink("/usr/lib/vst/3BandEQ-vst.so", plugins.File(latin1Name));
  const test::MessageBoxRecorder boxes;

  TVSTPluginScan scan(RealVstApi(), plugins.Path() + "/", 2);
  scan.Wait();
  const TPluginList found = scan.TakeList();

  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].DisplayName, "(VST) DISTRHO 3 Band EQ [\xEF\xBF\xBDgaliseur.so]");
  EXPECT_EQ(found[0].Path, plugins.Path() + "/" + latin1Name);
  const uint32_t stream = BASS_StreamCreate(48000, 2, kStreamDecode, kStreamProcPush, nullptr);
  const TVstPathArgument path(found[0].Path);
  const uint32_t vst = test::VstLibrary().ChannelSetDSP(stream, path.Path(), path.Flags(), 1);
  EXPECT_NE(vst, 0u);
  EXPECT_TRUE(test::VstLibrary().ChannelRemoveDSP(stream, vst));
  BASS_StreamFree(stream);
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace linkdesk
