// The effects chain on a real push stream through the real VST library, with a plug-in whose host
// crashes in processing: the parameters set before the crash reach player.ini when the chain is
// saved as the effects window saves it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "VstLibrary.h"
#include "audio/AudioChannels.h"
#include "config/PlayerIni.h"
#include "effects/EffectsEnvironment.h"
#include "effects/chain/DSPManager.h"
#include "effects/chain/EffectNumbers.h"
#include "effects/plugins/BassVstBinding.h"
#include "support/EnvironmentOverride.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

TEST(ChainSaveAfterCrashTest, ParametersSetBeforeTheHostCrashedReachPlayerIni) {
  test::EffectsEnvironment env;
  const test::TempDir cache;
  const test::EnvironmentOverride cacheHome("XDG_CACHE_HOME", cache.Path());
  const test::MessageBoxRecorder boxes;
  env.UseVstLibraryIn(std::filesystem::path(LINKDESK_BASS_VST_BUILT).parent_path().string() + "/");
  env.Ini().AllowVstPlugins = true;
  const std::string plugin = env.VstFolder() + "gain.so";
  std::filesystem::copy_file(LINKDESK_VST_FAULTY_PLUGINS "Process.so", plugin);

  TPlayerIni ini(env.DataFolder());
  TDSPItemC& item = ini.MicDSPList.Add();
  item.T = dspPlugin;
  item.PluginType = ptVST;
  item.PluginPath = plugin;
  item.DispName = "(VST) Linkdesk tests Faulty gain [gain.so]";
  item.State = psActive;
  TDSPManager manager("Mic");
  manager.DSPList = &ini.MicDSPList;
  manager.WorkChannel = BASS_StreamCreate(48000, 2, kStreamDecode, kStreamProcPush, nullptr);
  manager.StartAllDSPs();
  ASSERT_NE(item.H, 0u);
  ASSERT_TRUE(BassVst().SetParam(item.H, 0, 0.25f));
  ASSERT_TRUE(BassVst().SetParam(item.H, 1, 0.75f));

  // One second of sound: the plug-in crashes after half of it.
  std::vector<float> sound(48000 * 2, 0.5f);
  const auto bytes = static_cast<uint32_t>(sound.size() * sizeof(float));
  ASSERT_GE(BASS_StreamPutData(manager.WorkChannel, sound.data(), bytes), 0);
  ASSERT_EQ(BASS_ChannelGetData(manager.WorkChannel, sound.data(), bytes),
            static_cast<int32_t>(bytes));
  TBassVstInfo info;
  ASSERT_TRUE(BassVst().GetInfo(item.H, &info));
  ASSERT_STREQ(info.faultText, "crashed: Segmentation fault");

  manager.SaveAllVSTParams();
  ini.Save(env.DataFolder());

  TPlayerIni saved(env.DataFolder());
  saved.Read(env.DataFolder());
  ASSERT_EQ(saved.MicDSPList.Count(), 1u);
  EXPECT_EQ(saved.MicDSPList.Items(0).Params,
            (std::vector<std::string>{FormatParamValue(0.25f), FormatParamValue(0.75f)}));
  EXPECT_TRUE(boxes.Boxes().empty());
  manager.StopVST();
  BASS_StreamFree(manager.WorkChannel);
}

}  // namespace
}  // namespace linkdesk
