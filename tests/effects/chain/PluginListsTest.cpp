/*
 * Tests how plug-in lists are built and offered. LoadBassVST binds the VST bridge library,
 * UpdateVSTPluginList probes the configured VST folder and its subfolders, and UpdateDSPPluginList
 * lists Winamp DSP files of the plug-ins folder. GetAvailableDSPs joins the built-in effects with
 * both lists. The lists are shared state reached through VSTPluginList and DSPPluginList, kept
 * until discarded or switched off. That is why each test builds its own EffectsEnvironment and
 * records the message boxes shown.
 */
#include "effects/chain/PluginLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "effects/EffectsEnvironment.h"
#include "effects/plugins/BassVstBinding.h"
#include "support/MessageBoxRecorder.h"

namespace linkdesk {
namespace {

using test::EffectsEnvironment;
using test::MessageBoxRecorder;
using test::RecordedBox;

// Flattens a list into sorted "name | path | T | H" rows, so the comparison does not depend on
// scan order. A null list gives no rows.
std::vector<std::string> Entries(const TPluginList* list) {
  std::vector<std::string> entries;
  if (list == nullptr) return entries;
  for (const TPluginItem& item : *list) {
    entries.push_back(item.DisplayName + " | " + item.Path + " | " + std::to_string(item.T) +
                      " | " + std::to_string(item.H));
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// One "text | caption | flags" row per recorded box, kept in the order the boxes were shown.
std::vector<std::string> Texts(const std::vector<RecordedBox>& boxes) {
  std::vector<std::string> texts;
  for (const RecordedBox& box : boxes) {
    texts.push_back(box.text + " | " + box.caption + " | " + std::to_string(box.flags));
  }
  return texts;
}

TEST(BassVstBindingTest, BindsTheLibraryBesideTheProgramWithAllEightEntryPoints) {
  EffectsEnvironment env;
  // A library lacking one of the entry points fails to bind, and the API then counts as not
  // loaded.
  env.UseVstLibraryIn(test::LackingExportVstLibraryFolder());
  EXPECT_FALSE(LoadBassVST());
  EXPECT_FALSE(BassVSTLoaded());

  env.UseVstLibraryIn(test::ScriptedVstLibraryFolder());
  ASSERT_TRUE(LoadBassVST());
  EXPECT_TRUE(BassVSTLoaded());
  const TBassVstApi& api = BassVst();
  for (const void* entry :
       {reinterpret_cast<const void*>(api.ChannelSetDSP),
        reinterpret_cast<const void*>(api.ChannelRemoveDSP),
        reinterpret_cast<const void*>(api.EmbedEditor), reinterpret_cast<const void*>(api.GetInfo),
        reinterpret_cast<const void*>(api.GetParam), reinterpret_cast<const void*>(api.SetParam),
        reinterpret_cast<const void*>(api.GetParamCount),
        reinterpret_cast<const void*>(api.GetParamInfo)}) {
    EXPECT_NE(entry, nullptr);
  }

  // Binding again to the lacking library also drops the earlier successful binding.
  env.UseVstLibraryIn(test::LackingExportVstLibraryFolder());
  EXPECT_FALSE(LoadBassVST());
  EXPECT_FALSE(BassVSTLoaded());
}

TEST(VSTPluginListTest, ScansTheFolderAndItsSubfoldersAndGoesOnAfterAFault) {
  EffectsEnvironment env;
  MessageBoxRecorder boxes;
  env.Ini().AllowVstPlugins = true;
  env.WriteVstPlugin("echo.so", "Acme", "Echo", "0.5");
  env.WriteVstPlugin("lsp/comp.so", "LSP", "Compressor Mono", "0 1");
  env.WriteFaultyVstPlugin("crash.so", "division by zero");
  env.WriteFaultyVstPlugin("lsp/hang.so", "no answer within 10 s");
  env.WriteAnyFile(env.VstFolder() + "notaplugin.so", "ELF");
  env.WriteVstPlugin("readme.txt", "Not", "Scanned", "");

  UpdateVSTPluginList();

  const std::string folder = env.VstFolder();
  EXPECT_EQ(Entries(VSTPluginList()),
            (std::vector<std::string>{
                "(VST) Acme Echo [echo.so] | " + folder + "echo.so | 2 | 0",
                "(VST) LSP Compressor Mono [lsp/comp.so] | " + folder + "lsp/comp.so | 2 | 0"}));
  std::vector<std::string> messages = Texts(boxes.Boxes());
  std::sort(messages.begin(), messages.end());
  EXPECT_EQ(messages,
            (std::vector<std::string>{
                "Error loading VST plugin (crash.so): division by zero h=0 | Error | 16",
                "Error loading VST plugin (lsp/hang.so): no answer within 10 s h=0 | Error | 16"}));
  // Every probed instance was released after the scan.
  EXPECT_EQ(env.Vst().LiveInstances(), 0);
  const std::string log = env.Vst().TakeLog();
  EXPECT_NE(log.find(" 1 echo.so\n"), std::string::npos) << log;  // probed with priority 1
}

TEST(VSTPluginListTest, AProbeHelperThatCannotRunIsOneMessageAndStopsTheScan) {
  EffectsEnvironment env;
  MessageBoxRecorder boxes;
  env.Ini().AllowVstPlugins = true;
  // Each file is scripted to report that the probe helper cannot start.
  constexpr int kFiles = 24;
  for (int i = 0; i < kFiles; ++i) {
    env.WriteAnyFile(env.VstFolder() + "sub/" + std::to_string(i) + ".so",
                     "fake vst plug-in\nhelper=cannot start the plug-in probe /opt/vst-probe\n");
  }

  UpdateVSTPluginList();

  EXPECT_EQ(Texts(boxes.Boxes()),
            (std::vector<std::string>{"The VST plug-ins cannot be scanned: cannot start the "
                                      "plug-in probe /opt/vst-probe | Error | 16"}));
  // Only the files asked for at once before the first failure came back.
  const std::string log = env.Vst().TakeLog();
  EXPECT_LE(std::count(log.begin(), log.end(), '\n'),
            std::max(1u, std::thread::hardware_concurrency()))
      << log;
}

TEST(VSTPluginListTest, KeepsTheListUntilItIsDiscardedAndThenScansTheFolderAgain) {
  EffectsEnvironment env;
  MessageBoxRecorder boxes;
  env.Ini().AllowVstPlugins = true;
  env.WriteVstPlugin("echo.so", "Acme", "Echo", "0.5");
  UpdateVSTPluginList();
  ASSERT_EQ(Entries(VSTPluginList()).size(), 1u);

  env.WriteVstPlugin("later.so", "Acme", "Later", "");
  // The second update keeps the existing list, so later.so is not picked up.
  UpdateVSTPluginList();
  EXPECT_EQ(Entries(VSTPluginList()).size(), 1u);
  env.Vst().TakeLog();

  DiscardVSTPluginList();
  EXPECT_EQ(VSTPluginList(), nullptr);
  EXPECT_TRUE(env.Ini().AllowVstPlugins);
  // Discarding leaves no list, keeps the setting and loads no plug-in. Only the next update scans
  // the folder again.
  EXPECT_EQ(env.Vst().TakeLog(), "");
  UpdateVSTPluginList();
  EXPECT_EQ(Entries(VSTPluginList()).size(), 2u);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(VSTPluginListTest, ABlankOrMissingFolderGivesAnEmptyListSilently) {
  // An empty setting, a blank line and a missing folder each yield an existing but empty list, not
  // a null one.
  for (const std::vector<std::string>& setting :
       {std::vector<std::string>{}, std::vector<std::string>{"  "},
        std::vector<std::string>{"/nonexistent/vst"}}) {
    EffectsEnvironment env;
    MessageBoxRecorder boxes;
    env.Ini().AllowVstPlugins = true;
    env.Ini().VSTFolder = setting;
    UpdateVSTPluginList();
    ASSERT_NE(VSTPluginList(), nullptr);
    EXPECT_TRUE(VSTPluginList()->empty());
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(env.Vst().TakeLog(), "");  // nothing was loaded, not even from "/"
  }
}

TEST(VSTPluginListTest, AFailedBindingIsShownOncePerLifeOfTheList) {
  EffectsEnvironment env;
  MessageBoxRecorder boxes;
  env.UseVstLibraryIn(test::LackingExportVstLibraryFolder());
  env.Ini().AllowVstPlugins = true;
  env.WriteVstPlugin("echo.so", "Acme", "Echo", "0.5");
  const std::string bridgeError = "VST bridge load error | Error | 16";

  // Two calls share one list and so show the bridge error only once.
  GetAvailableDSPs();
  GetAvailableDSPs();
  ASSERT_NE(VSTPluginList(), nullptr);
  EXPECT_TRUE(VSTPluginList()->empty());
  EXPECT_EQ(Texts(boxes.Boxes()), std::vector<std::string>{bridgeError});

  env.Ini().AllowVstPlugins = false;
  // Switching VST off and updating drops the list. The next call with VST on builds a new list and
  // shows the error again.
  UpdateVSTPluginList();
  env.Ini().AllowVstPlugins = true;
  GetAvailableDSPs();
  EXPECT_EQ(Texts(boxes.Boxes()), (std::vector<std::string>{bridgeError, bridgeError}));

  DiscardVSTPluginList();
  GetAvailableDSPs();
  // After a discard the list is rebuilt and the error is shown a third time.
  EXPECT_EQ(boxes.Boxes().size(), 3u);
}

TEST(DSPPluginListTest, ListsEveryWinampPluginOfTheFolderItselfAndFreesThemWhenSwitchedOff) {
  EffectsEnvironment env;
  env.WriteAnyFile(env.PluginsFolder() + "dsp_echo.dll", "MZ");
  env.WriteAnyFile(env.PluginsFolder() + "dsp_stereo.dll", "MZ");
  env.WriteAnyFile(env.PluginsFolder() + "sub/dsp_deep.dll", "MZ");
  env.WriteAnyFile(env.PluginsFolder() + "gen_other.dll", "MZ");

  // Only dsp_*.dll files directly in the plug-ins folder qualify: the one in sub/ and
  // gen_other.dll are skipped.
  UpdateDSPPluginList();
  EXPECT_EQ(DSPPluginList(), nullptr);  // switched off

  env.Ini().AllowWinampPlugins = true;
  UpdateDSPPluginList();
  // Nothing loads on this platform, so the library reports no name and no handle.
  EXPECT_EQ(Entries(DSPPluginList()),
            (std::vector<std::string>{"(DSP)  [dsp_echo.dll] | dsp_echo.dll | 0 | 0",
                                      "(DSP)  [dsp_stereo.dll] | dsp_stereo.dll | 0 | 0"}));

  env.Ini().AllowWinampPlugins = false;
  UpdateDSPPluginList();
  EXPECT_EQ(DSPPluginList(), nullptr);
}

TEST(AvailableDSPsTest, OffersTheBuiltInEffectsThenWinampThenVSTPlugins) {
  EffectsEnvironment env;
  env.Ini().AllowVstPlugins = true;
  env.Ini().AllowWinampPlugins = true;
  env.WriteVstPlugin("echo.so", "Acme", "Echo", "0.5");
  env.WriteAnyFile(env.PluginsFolder() + "dsp_echo.dll", "MZ");

  // Each row gives T, PluginType, IntDSPKind, name, path, H and State. The three built-ins come
  // first with kinds 0, 1 and 2 and no path, then the Winamp file, then the VST plug-in with its
  // full path.
  const std::unique_ptr<TDSPItemsC> items = GetAvailableDSPs();

  std::vector<std::string> rows;
  for (size_t i = 0; i < items->Count(); ++i) {
    const TDSPItemC& item = items->Items(i);
    rows.push_back(std::to_string(item.T) + " " + std::to_string(item.PluginType) + " " +
                   std::to_string(item.IntDSPKind) + " " + item.DispName + " | " + item.PluginPath +
                   " | " + std::to_string(item.H) + " " + std::to_string(item.State));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "1 0 0 Equalizer |  | 0 0",
                      "1 0 1 Compressor |  | 0 0",
                      "1 0 2 Gain |  | 0 0",
                      "0 0 0 (DSP)  [dsp_echo.dll] | dsp_echo.dll | 0 0",
                      "0 2 0 (VST) Acme Echo [echo.so] | " + env.VstFolder() + "echo.so | 0 0",
                  }));
}

}  // namespace
}  // namespace linkdesk
