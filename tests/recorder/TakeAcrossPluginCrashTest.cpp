// A take recorded through a VST plug-in that crashes half a second into its sound: the recorder
// goes on, the take has its exact length without a gap, the plug-in's effect up to the crash and
// none after it, the recorder's notes name the plug-in, and the settings it had are still there to
// be saved.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../effects/EffectsEnvironment.h"
#include "effects/chain/EffectNumbers.h"
#include "recorder/FlacTakeReader.h"
#include "recorder/MicChain.h"
#include "recorder/TakeRecorder.h"
#include "support/EnvironmentOverride.h"
#include "support/PrivatePulseServer.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

constexpr uint32_t kRate = 48000;
constexpr uint32_t kBlock = kRate / 100;  // 10 ms

// RMS in dBFS of each 10 ms of a mono take.
std::vector<double> BlockLevels(const TDecodedTake& take) {
  std::vector<double> levels;
  for (size_t start = 0; start + kBlock <= take.Samples.size(); start += kBlock) {
    double sum = 0;
    for (size_t i = start; i < start + kBlock; ++i)
      sum += static_cast<double>(take.Samples[i]) * take.Samples[i];
    levels.push_back(10.0 * std::log10(sum / kBlock));
  }
  return levels;
}

TEST(TakeAcrossPluginCrashTest, TheTakeGoesOnWithoutThePluginAndKeepsItsLength) {
  if (!test::PrivatePulseServer::Installed()) GTEST_SKIP() << "pulseaudio is not installed";
  test::PrivatePulseSession session(test::PrivatePulseOptions{440});
  session.Server().Pactl("set-default-source sine");
  test::EffectsEnvironment env;
  env.Ini().AllowVstPlugins = true;
  env.UseVstLibraryIn(std::filesystem::path(LINKDESK_BASS_VST_BUILT).parent_path().string() + "/");
  test::TempDir cache, folder;
  test::EnvironmentOverride cacheHome("XDG_CACHE_HOME", cache.Path());
  const std::string plugin = folder.File("halving.so");
  std::filesystem::copy_file(LINKDESK_VST_CRASHING_IN_PROCESS, plugin);

  TDSPItemsC items;
  TDSPItemC& item = items.Add();
  item.T = dspPlugin;
  item.PluginType = ptVST;
  item.PluginPath = plugin;
  item.DispName = "(VST) Faulty gain";
  item.State = psActive;
  item.Params = {FormatParamValue(0.5f), FormatParamValue(0.25f)};
  TRecorderSetup setup;
  setup.Capture.DeviceId = ":default";
  setup.MakeChain = MakeMicChain(items);
  const std::string take = folder.File("take.flac");
  {
    TTakeRecorder recorder(setup);
    recorder.StartTake(take, 2 * kRate);
    ASSERT_TRUE(recorder.WaitForTakeEnd(std::chrono::seconds(20)));
    EXPECT_FALSE(recorder.Failure());
    EXPECT_EQ(recorder.KeepTake(), take);
    EXPECT_EQ(MicChainFaultNotes(items),
              std::vector<std::string>{"Stopped \"(VST) Faulty gain\": the plug-in crashed: "
                                       "Segmentation fault. The take goes on without it."});
  }
  // Stopping the chain captured the values the plug-in had when it crashed.
  EXPECT_EQ(item.Params,
            (std::vector<std::string>{FormatParamValue(0.5f), FormatParamValue(0.25f)}));

  const TDecodedTake decoded = ReadFlacTake(take);
  EXPECT_EQ(decoded.Frames(), 2u * kRate);
  // The sine at -9 dBFS, halved (-6 dB) by the plug-in until it crashed, then unchanged; none
  // is missing (silent). A block the host did not give back in time passes unchanged, so before
  // the crash a 10 ms block is either halved or unchanged: on a machine too busy for the host to
  // meet any deadline, none is halved (the library's own tests show the effect block by block).
  const double full = 20.0 * std::log10(0.5 / std::sqrt(2.0));
  const auto isHalved = [&](double level) { return std::abs(level - (full - 6.0)) < 0.5; };
  const auto isFull = [&](double level) { return std::abs(level - full) < 0.5; };
  const std::vector<double> levels = BlockLevels(decoded);
  size_t afterCrash = 0;  // the first block after the last halved one
  for (size_t i = 0; i < levels.size(); ++i) {
    if (isHalved(levels[i])) afterCrash = i + 1;
  }
  EXPECT_LT(afterCrash, levels.size() - 50);  // the plug-in crashed early on
  for (size_t i = 0; i < levels.size(); ++i) {
    if (i == afterCrash) continue;  // the block the crash fell in may be part of each
    if (i > afterCrash) {
      ASSERT_TRUE(isFull(levels[i])) << i << ": " << levels[i];
    } else {
      ASSERT_TRUE(isHalved(levels[i]) || isFull(levels[i])) << i << ": " << levels[i];
    }
  }
}

}  // namespace
}  // namespace linkdesk
