/*
 * Tests TDSPManager on a microphone chain read from a player.ini built by ChainText, while the
 * scripted VST library logs every set, remove and setparam call. The fixture writes two working
 * plug-ins and one that throws on load, adds one file that is no plug-in, and counts OnChange
 * calls. Read must run before manager calls, because it points DSPList at the freshly read list.
 * Handles count from 1 in each test because the environment resets the library.
 */
#include "effects/chain/DSPManager.h"

#include <gtest/gtest.h>

#include "config/PlayerIni.h"
#include "effects/EffectsEnvironment.h"
#include "effects/chain/IntegratedDSPGain.h"
#include "effects/chain/PluginLists.h"
#include "effects/plugins/BassVstBinding.h"
#include "support/MessageBoxRecorder.h"

namespace linkdesk {
namespace {

using test::EffectsEnvironment;
using test::MessageBoxRecorder;
using test::ReadFile;
using test::WriteFile;

using Lines = std::vector<std::string>;

// One chain item as the settings text writes it.
struct ItemText {
  std::string T = "dspPlugin";
  Lines Params;
  std::string DispName;
  std::string PluginPath;
  std::string PluginType = "ptDSP";
  std::string State = "psOff";
  std::string IntDSPKind = "dspEqualizer";
  std::string PresetName;
};

// Builds MicDSPList text exactly as the configuration writes it, so the same text serves as input
// and as the expected saved form. An empty chain is written as <>. Params, DispName, PluginPath
// and PresetName appear only when non-empty. For Params {"a","b"} it yields Params.Strings = (,
// then 'a' and 'b' each on its own indented line, closed by ').
std::string ChainText(const std::vector<ItemText>& items) {
  if (items.empty()) return "  MicDSPList = <>\r\n";
  std::string text = "  MicDSPList = <";
  for (const ItemText& item : items) {
    text += "\r\n    item\r\n      T = " + item.T + "\r\n";
    if (!item.Params.empty()) {
      text += "      Params.Strings = (";
      for (size_t i = 0; i < item.Params.size(); ++i) {
        text += (i == 0 ? "\r\n        '" : "'\r\n        '") + item.Params[i];
      }
      text += "')\r\n";
    }
    if (!item.DispName.empty()) text += "      DispName = '" + item.DispName + "'\r\n";
    if (!item.PluginPath.empty()) text += "      PluginPath = '" + item.PluginPath + "'\r\n";
    text += "      PluginType = " + item.PluginType + "\r\n      State = " + item.State +
            "\r\n      IntDSPKind = " + item.IntDSPKind + "\r\n";
    if (!item.PresetName.empty()) text += "      PresetName = '" + item.PresetName + "'\r\n";
    text += "    end";
  }
  return text + ">\r\n";
}

// A manager working on the microphone chain of a player configuration read from player.ini.
class DSPManagerTest : public ::testing::Test {
 protected:
  // echo.so has three parameters and verb.so two, each starting at 0.5. crash.so throws boom on
  // load. plain.so lacks the marker line, so loading it yields handle 0.
  DSPManagerTest() {
    env.Ini().AllowVstPlugins = true;
    env.WriteVstPlugin("echo.so", "Acme", "Echo", "0.5 0.5 0.5");
    env.WriteVstPlugin("verb.so", "Acme", "Verb", "0.5 0.5");
    env.WriteFaultyVstPlugin("crash.so", "boom");
    env.WriteAnyFile(env.VstFolder() + "plain.so", "ELF");
    manager.OnChange = [this](TDSPManager& sender) {
      EXPECT_EQ(&sender, &manager);
      ++changes;
    };
  }

  ItemText Vst(const std::string& file, const std::string& state, Lines params = {}) const {
    ItemText item;
    item.DispName = "(VST) " + file;
    item.PluginPath = env.VstFolder() + file;
    item.PluginType = "ptVST";
    item.State = state;
    item.Params = std::move(params);
    return item;
  }

  static ItemText BuiltIn(const std::string& kind, const std::string& state, Lines params) {
    ItemText item;
    item.T = "dspIntegrated";
    item.IntDSPKind = kind;
    item.State = state;
    item.Params = std::move(params);
    return item;
  }

  static ItemText Winamp(const std::string& file, const std::string& state) {
    ItemText item;
    item.PluginPath = file;
    item.State = state;
    return item;
  }

  // An item of the plug-in kind that is read but never used.
  static ItemText Gen(const std::string& file) {
    ItemText item;
    item.PluginPath = file;
    item.PluginType = "ptGEN";
    item.State = "psActive";
    return item;
  }

  // ASSERT_EQ in a void helper only returns from Read, so a test goes on after a failed count.
  void Read(const std::vector<ItemText>& items) {
    WriteFile(env.DataFolder() + "player.ini",
              "object TPlayerIni\r\n" + ChainText(items) + "end\r\n");
    ini.Read(env.DataFolder());
    ASSERT_EQ(ini.MicDSPList.Count(), items.size());
    manager.DSPList = &ini.MicDSPList;
  }

  TDSPItemC& Item(size_t i) { return ini.MicDSPList.Items(i); }

  EffectsEnvironment env;
  MessageBoxRecorder boxes;
  TPlayerIni ini{env.DataFolder()};
  TDSPManager manager{"Mic"};
  int changes = 0;
};

TEST_F(DSPManagerTest, StartAllStopsEveryItemThenStartsTheSwitchedOnOnesInListOrder) {
  Read({Vst("echo.so", "psActive", {"0.25", "1", "0"}), BuiltIn("dspGain", "psActive", {"6"}),
        Vst("verb.so", "psOff"), Winamp("dsp_x.dll", "psActive"),
        BuiltIn("dspEqualizer", "psOff", {"3"}), Vst("verb.so", "psActive", {"0.125"})});

  manager.StartAllDSPs();
  // Only echo (item 0) and the second verb (item 5) start, on channel 0 with priority 49. Item 5
  // stores one value for two parameters, so no setparam follows its set.
  EXPECT_EQ(env.Vst().TakeLog(),
            "set 0 49 echo.so\n"
            "setparam 1 0 0.25\nsetparam 1 1 1\nsetparam 1 2 0\n"
            "set 0 49 verb.so\n");  // one stored value for two parameters: its defaults
  // There are six stops, one per item, plus one start for each switched-on item: 0, 1, 3 and 5.
  EXPECT_EQ(changes, 6 + 4);
  EXPECT_EQ(Item(0).H, 1u);
  EXPECT_EQ(Item(2).H, 0u);
  EXPECT_EQ(Item(5).H, 2u);
  EXPECT_EQ(Item(3).State, psActive);
  ASSERT_NE(Item(1).IntDsp, nullptr);
  EXPECT_EQ(Item(1).IntDsp->GetHFX(), 0u);  // channel 0 takes no effect
  EXPECT_EQ(dynamic_cast<TIntegratedDSPGain&>(*Item(1).IntDsp).Level(), 6);
  EXPECT_EQ(Item(4).IntDsp, nullptr);

  // Running VST items are captured while they stop and get those values when they start again.
  manager.StartAllDSPs();
  // Handles 1 and 2 are removed first, so the new instances get 3 and 4. Item 5 now holds two
  // captured values, a matching count, so they are applied.
  EXPECT_EQ(env.Vst().TakeLog(),
            "remove 0 1\nremove 0 2\n"
            "set 0 49 echo.so\n"
            "setparam 3 0 0.25\nsetparam 3 1 1\nsetparam 3 2 0\n"
            "set 0 49 verb.so\n"
            "setparam 4 0 0.5\nsetparam 4 1 0.5\n");
  EXPECT_EQ(Item(5).Params, (Lines{"0.5", "0.5"}));
  EXPECT_EQ(env.Vst().LiveInstances(), 2);
}

TEST_F(DSPManagerTest, ParametersAreCapturedWhenASwitchedOnItemStopsAndRestoredAtItsStart) {
  Read({Vst("echo.so", "psActive", {"0.25", "1", "0"})});
  LoadBassVST();
  manager.StartDSP(0);
  ASSERT_EQ(Item(0).H, 1u);
  // 0.1f is stored as its double value with 15 significant digits, which gives 0.100000001490116.
  // 1e-6f below comes out in exponent form.
  BassVst().SetParam(1, 1, 0.1f);  // the user turns a knob in the editor
  manager.SaveAllVSTParams();
  EXPECT_EQ(Item(0).Params, (Lines{"0.25", "0.100000001490116", "0"}));

  BassVst().SetParam(1, 2, 1e-6f);
  manager.StopDSP(0);
  EXPECT_EQ(Item(0).Params, (Lines{"0.25", "0.100000001490116", "9.99999997475243E-7"}));
  EXPECT_EQ(Item(0).H, 0u);
  EXPECT_EQ(Item(0).State, psActive);
  env.Vst().TakeLog();

  manager.StartDSP(0);
  // The library logs with %.9g, so the restored values print as 0.100000001 and 9.99999997e-07.
  EXPECT_EQ(env.Vst().TakeLog(),
            "set 0 49 echo.so\nsetparam 2 0 0.25\nsetparam 2 1 0.100000001\n"
            "setparam 2 2 9.99999997e-07\n");

  // Switched off by the user: what the editor set is captured all the same.
  BassVst().SetParam(2, 0, 0.75f);
  Item(0).State = psOff;
  manager.StopDSP(0);
  EXPECT_EQ(Item(0).Params[0], "0.75");
  EXPECT_EQ(env.Vst().LiveInstances(), 0);
  // Two starts and two stops notify; SaveAllVSTParams does not.
  EXPECT_EQ(changes, 4);
}

TEST_F(DSPManagerTest, StoredValuesApplyOnlyWhenTheirCountIsThePluginsCount) {
  Read({Vst("echo.so", "psActive", {"0.1", "0.2", "0.3", "0.4"})});
  LoadBassVST();
  manager.StartDSP(0);
  // Four stored values meet three parameters, so nothing is applied, and the stop replaces them
  // with the three live values.
  EXPECT_EQ(env.Vst().TakeLog(), "set 0 49 echo.so\n");
  EXPECT_EQ(Item(0).Params.size(), 4u);
  manager.StopDSP(0);
  EXPECT_EQ(Item(0).Params, (Lines{"0.5", "0.5", "0.5"}));
}

TEST_F(DSPManagerTest, UnparsableStoredValuesAreRestoredAsZero) {
  Read({Vst("echo.so", "psActive", {"2,5", "x", "0.75"})});
  LoadBassVST();
  manager.StartDSP(0);
  // A comma is not read as a decimal separator, so 2,5 is restored as 0, the same as x.
  EXPECT_EQ(env.Vst().TakeLog(),
            "set 0 49 echo.so\nsetparam 1 0 0\nsetparam 1 1 0\nsetparam 1 2 0.75\n");
}

TEST_F(DSPManagerTest, APluginOnTheSkipListStartsWithItsDefaultsAndIsStillCaptured) {
  // Matching ignores case, so ECHO.SO names echo.so.
  env.Ini().VSTSkipSettings = "other.so;ECHO.SO";
  Read({Vst("echo.so", "psActive", {"0.25", "1", "0"})});
  LoadBassVST();
  manager.StartDSP(0);
  EXPECT_EQ(env.Vst().TakeLog(), "set 0 49 echo.so\n");
  manager.StopDSP(0);
  EXPECT_EQ(Item(0).Params, (Lines{"0.5", "0.5", "0.5"}));
}

TEST_F(DSPManagerTest, TheSkipListNamesFilesSeparatedBySemicolons) {
  const struct {
    std::string settings;
    std::string path;
    bool skipped;
  } cases[] = {
      {"", "/vst/echo.so", false},
      {"echo.so", "/vst/echo.so", true},
      {"a.so;Echo.SO;b.so", "/vst/lsp/echo.so", true},
      {"echo.so;", "echo.so", true},
      {" echo.so", "/vst/echo.so", false},  // pieces are not trimmed
      {"echo", "/vst/echo.so", false},
      {"Reverb.dll", "C:\\VST\\reverb.DLL", true},
  };
  for (const auto& c : cases) {
    env.Ini().VSTSkipSettings = c.settings;
    EXPECT_EQ(IsVSTSkipped(c.path), c.skipped) << c.settings << " / " << c.path;
  }
}

TEST_F(DSPManagerTest, AFaultWhileAPluginLoadsIsShownAndTheItemStaysTicked) {
  Read({Vst("crash.so", "psActive"), Vst("plain.so", "psOff")});
  LoadBassVST();
  manager.StartDSP(0);
  manager.StartDSP(1);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  // The text names the full plug-in path and the exception's message, with an empty caption.
  EXPECT_EQ(boxes.Boxes()[0].text,
            "Unable to start VST plugin (" + env.VstFolder() + "crash.so): boom");
  EXPECT_EQ(boxes.Boxes()[0].caption, "");
  EXPECT_EQ(boxes.Boxes()[0].flags, MB_ICONERROR);
  EXPECT_EQ(Item(0).H, 0u);
  EXPECT_EQ(Item(0).State, psActive);
  EXPECT_EQ(Item(1).H, 0u);  // no plug-in: not started, no message
  EXPECT_EQ(Item(1).State, psOff);
  // Each StartDSP notifies once, even when the plug-in threw or was no plug-in.
  EXPECT_EQ(changes, 2);
}

TEST_F(DSPManagerTest, WithoutTheVSTLibraryVSTItemsAreNeitherStartedNorStopped) {
  Read({Vst("echo.so", "psOff", {"0.25", "1", "0"})});
  env.UseVstLibraryIn(test::LackingExportVstLibraryFolder());
  ASSERT_FALSE(LoadBassVST());
  manager.StartDSP(0);
  EXPECT_EQ(Item(0).State, psOff);
  // H and State are forced so that StopDSP would have an instance to remove. With no library
  // bound, both stay as set.
  Item(0).H = 5;
  Item(0).State = psActive;
  manager.StopDSP(0);
  manager.SaveAllVSTParams();
  EXPECT_EQ(Item(0).H, 5u);
  EXPECT_EQ(Item(0).Params, (Lines{"0.25", "1", "0"}));
  EXPECT_EQ(env.Vst().TakeLog(), "");
  // StartDSP and StopDSP each still notify once.
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(DSPManagerTest, StoppingItemsThatNeverRanCallsNothingButStillNotifies) {
  Read({Vst("echo.so", "psActive"), BuiltIn("dspCompressor", "psActive", {}), Gen("")});
  LoadBassVST();
  for (size_t i = 0; i < 3; ++i) manager.StopDSP(i);
  manager.StartDSP(2);  // ptGEN: never started
  EXPECT_EQ(env.Vst().TakeLog(), "");
  // The three stops and the ptGEN start notify. Index 3 is past the three items and throws without
  // notifying.
  EXPECT_EQ(changes, 4);
  EXPECT_THROW(manager.StartDSP(3), std::out_of_range);
}

TEST_F(DSPManagerTest, BuiltInEffectsLiveFromTheirStartToTheirStop) {
  // Each kind takes its own count of values: ten for the equalizer, five for the compressor and
  // one for the gain.
  Read({BuiltIn("dspEqualizer", "psOff", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}),
        BuiltIn("dspCompressor", "psOff", {"-3", "-20", "4", "10", "200"}),
        BuiltIn("dspGain", "psOff", {"-4.5"})});
  for (size_t i = 0; i < 3; ++i) {
    manager.StartDSP(i);
    EXPECT_EQ(Item(i).State, psActive);
    ASSERT_NE(Item(i).IntDsp, nullptr);
    EXPECT_EQ(Item(i).IntDsp->GetHFX(), 0u);
    EXPECT_EQ(Item(i).IntDsp->GetChan(), 0u);
  }
  EXPECT_EQ(dynamic_cast<TIntegratedDSPGain&>(*Item(2).IntDsp).Level(), -4.5);
  for (size_t i = 0; i < 3; ++i) {
    manager.StopDSP(i);
    EXPECT_EQ(Item(i).IntDsp, nullptr);
    EXPECT_EQ(Item(i).State, psActive);  // the caller sets the state
  }
}

TEST_F(DSPManagerTest, WinampItemsAreRelinkedToTheLoadedPluginOfTheirFileIgnoringCase) {
  env.WriteAnyFile(env.PluginsFolder() + "dsp_echo.dll", "MZ");
  Read({Winamp("dsp_echo.dll", "psOff"), Winamp("DSP_ECHO.DLL", "psActive"),
        Winamp("dsp_gone.dll", "psOff")});
  // Handles are set by hand so that relinking, or its absence, shows in H.
  Item(0).H = 7;
  Item(1).H = 9;
  Item(2).H = 5;

  manager.StartAllDSPs();  // Winamp plug-ins switched off: no relinking
  EXPECT_EQ(Item(0).H, 7u);
  EXPECT_EQ(DSPPluginList(), nullptr);

  env.Ini().AllowWinampPlugins = true;
  // With Winamp allowed, the list is built from the Plugins folder, which holds only dsp_echo.dll.
  manager.StartAllDSPs();
  ASSERT_NE(DSPPluginList(), nullptr);
  ASSERT_EQ(DSPPluginList()->size(), 1u);
  const uint32_t loaded = DSPPluginList()->front().H;
  EXPECT_EQ(Item(0).H, loaded);  // both items share the one plug-in
  EXPECT_EQ(Item(1).H, loaded);
  EXPECT_EQ(Item(2).H, 5u);  // no such plug-in: kept
  EXPECT_EQ(Item(0).State, psOff);
  EXPECT_EQ(Item(1).State, psActive);
}

TEST_F(DSPManagerTest, StartingAnEmptyChainBuildsTheWinampListAndBindsTheLibraryWhenAllowed) {
  Read({});
  // The lacking library fails to bind first; then the folder is pointed at the scripted library.
  // With VST not allowed, StartAllDSPs leaves it unbound.
  env.UseVstLibraryIn(test::LackingExportVstLibraryFolder());
  LoadBassVST();
  env.UseVstLibraryIn(test::ScriptedVstLibraryFolder());
  env.Ini().AllowVstPlugins = false;
  manager.StartAllDSPs();
  EXPECT_FALSE(BassVSTLoaded());
  EXPECT_EQ(DSPPluginList(), nullptr);

  env.Ini().AllowVstPlugins = true;
  env.Ini().AllowWinampPlugins = true;
  manager.StartAllDSPs();
  EXPECT_TRUE(BassVSTLoaded());
  EXPECT_NE(DSPPluginList(), nullptr);
  // An empty chain has no item to notify for.
  EXPECT_EQ(changes, 0);
}

TEST_F(DSPManagerTest, SwitchingVSTOffStopsTheVSTItemsOfEveryManagerAfterCapturingThem) {
  WriteFile(env.DataFolder() + "player.ini",
            "object TPlayerIni\r\n" + ChainText({Vst("verb.so", "psActive")}) + "end\r\n");
  TPlayerIni other(env.DataFolder());
  other.Read(env.DataFolder());
  TDSPManager output("Out");
  output.DSPList = &other.MicDSPList;
  Read({Vst("echo.so", "psActive"), BuiltIn("dspGain", "psActive", {"2"})});
  // Managers are listed in construction order, so the fixture's manager comes before output.
  ASSERT_EQ(AllDSPManagers(), (std::vector<TDSPManager*>{&manager, &output}));

  manager.StartAllDSPs();
  output.StartAllDSPs();
  BassVst().SetParam(Item(0).H, 0, 0.25f);
  BassVst().SetParam(other.MicDSPList.Items(0).H, 1, 0.75f);
  env.Vst().TakeLog();

  env.Ini().AllowVstPlugins = false;
  UpdateVSTPluginList();
  // Handle 1 is echo in this manager and handle 2 is verb in output. Each is captured before it is
  // removed.
  EXPECT_EQ(env.Vst().TakeLog(), "remove 0 1\nremove 0 2\n");
  EXPECT_EQ(Item(0).Params, (Lines{"0.25", "0.5", "0.5"}));
  EXPECT_EQ(other.MicDSPList.Items(0).Params, (Lines{"0.5", "0.75"}));
  EXPECT_EQ(Item(0).H, 0u);
  EXPECT_EQ(Item(0).State, psActive);
  EXPECT_NE(Item(1).IntDsp, nullptr);  // built-in effects keep running

  // The library stays bound: switched on again, the next restart brings the item back with its
  // captured values.
  env.Ini().AllowVstPlugins = true;
  manager.StartAllDSPs();
  // The new instance, handle 3, receives the captured values.
  EXPECT_EQ(env.Vst().TakeLog(),
            "set 0 49 echo.so\nsetparam 3 0 0.25\nsetparam 3 1 0.5\n"
            "setparam 3 2 0.5\n");
}

TEST_F(DSPManagerTest, ManagersAreRegisteredForTheirLifetime) {
  const size_t before = AllDSPManagers().size();
  {
    TDSPManager second("Second");
    EXPECT_EQ(second.Name(), "Second");
    // Construction appends the manager to the registry, and destruction removes it again.
    EXPECT_EQ(AllDSPManagers().back(), &second);
    EXPECT_EQ(AllDSPManagers().size(), before + 1);
  }
  EXPECT_EQ(AllDSPManagers().size(), before);
  EXPECT_EQ(AllDSPManagers().back(), &manager);
  // A new manager works on channel 0, which is why every log line in these tests shows channel 0.
  EXPECT_EQ(manager.WorkChannel, 0u);
}

TEST_F(DSPManagerTest, AChainSurvivesReadingRunningAndWritingByteForByte) {
  ItemText preset = BuiltIn("dspCompressor", "psActive", {"-3", "-20.5", "4", "10", "200"});
  preset.DispName = "Compressor";
  preset.PresetName = "Warm";
  const std::vector<ItemText> chain = {
      Vst("echo.so", "psActive", {"0.25", "0.100000001490116", "9.99999997475243E-7"}),
      Vst("verb.so", "psOff", {"1", "0"}),
      preset,
      BuiltIn("dspEqualizer", "psOff", {"1", "-2", "0", "0", "0", "0", "0", "0", "0", "12"}),
      BuiltIn("dspGain", "psActive", {"-4.5"}),
      Winamp("dsp_echo.dll", "psActive"),
      Gen("gen_tray.dll"),
      Vst("crash.so", "psActive", {"0.5"})};
  Read(chain);
  ini.Save(env.DataFolder());
  const std::string saved = ReadFile(env.DataFolder() + "player.ini");
  // The input text must appear unchanged in the saved file, the unused ptGEN item included.
  EXPECT_NE(saved.find(ChainText(chain)), std::string::npos) << saved;

  TPlayerIni again(env.DataFolder());
  again.Read(env.DataFolder());
  manager.DSPList = &again.MicDSPList;
  manager.StartAllDSPs();
  // Running items start with their stored values and are captured back on stop. The second save
  // must therefore match the first byte for byte.
  for (size_t i = 0; i < again.MicDSPList.Count(); ++i) manager.StopDSP(i);
  again.Save(env.DataFolder());
  EXPECT_EQ(ReadFile(env.DataFolder() + "player.ini"), saved);
  EXPECT_EQ(boxes.Boxes().size(), 1u);  // the faulty plug-in
}

}  // namespace
}  // namespace linkdesk
