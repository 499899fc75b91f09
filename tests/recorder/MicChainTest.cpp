/*
 * Tests MicChainNotes, which gives one note for each switched-on item that the recorder will not
 * run. Each note names the item and the reason.
 */
#include "recorder/MicChain.h"

#include <gtest/gtest.h>

#include "config/SystemIni.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

TDSPItemC& AddPlugin(TDSPItemsC& items, TPluginType type, const std::string& path,
                     const std::string& name, TPluginState state) {
  TDSPItemC& item = items.Add();
  item.PluginType = type;
  item.PluginPath = path;
  item.DispName = name;
  item.State = state;
  return item;
}

TEST(MicChainTest, NotesNameEverySwitchedOnItemTheRecorderSkipsAndWhy) {
  const test::TempDir folder;
  // Only eq.so exists, so "(VST) Gone" is the only item whose file is missing.
  test::WriteFile(folder.File("eq.so"), "");
  TSystemIni ini(folder.Path(), "");
  TDSPItemsC items;
  AddPlugin(items, ptDSP, "dsp_stereo.dll", "Stereo Tool", psActive);
  // It has an empty display name, so its note names the plug-in path instead.
  AddPlugin(items, ptDSP, "dsp_gate.dll", "", psActive);
  AddPlugin(items, ptDSP, "dsp_off.dll", "Off", psOff);
  AddPlugin(items, ptVST, folder.File("eq.so"), "(VST) EQ", psActive);
  AddPlugin(items, ptVST, folder.File("gone.so"), "(VST) Gone", psActive);
  AddPlugin(items, ptVST, folder.File("gone.so"), "(VST) Gone and off", psOff);
  TDSPItemC& gain = items.Add();
  gain.T = dspIntegrated;
  gain.IntDSPKind = dspGain;
  // An integrated gain item that is switched on gets no note.
  gain.State = psActive;

  const std::string winamp =
      "Winamp DSP plug-ins are Windows libraries and cannot run on this system. The take is "
      "recorded without it.";
  const std::string missing = "The plug-in file \"" + folder.File("gone.so") +
                              "\" does not exist. The take is recorded without it.";
  const std::string vstOff =
      "VST plug-ins are turned off (tick \"VST plug-ins\" in the dialog of the \"+\" button). The "
      "take is recorded without it.";
  const struct {
    bool vstAllowed;
    std::vector<std::string> notes;
  } cases[] = {
      {true,
       {"Skipped \"Stereo Tool\": " + winamp, "Skipped \"dsp_gate.dll\": " + winamp,
        "Skipped \"(VST) Gone\": " + missing}},
      {false,
       {"Skipped \"Stereo Tool\": " + winamp, "Skipped \"dsp_gate.dll\": " + winamp,
        "Skipped \"(VST) EQ\": " + vstOff, "Skipped \"(VST) Gone\": " + vstOff}},
  };
  // With VST allowed, only the missing file is noted among VST items. With VST off, both active
  // VST items get the VST-off reason, even the missing one. Items that are switched off are never
  // noted.
  for (const auto& c : cases) {
    ini.AllowVstPlugins = c.vstAllowed;
    EXPECT_EQ(MicChainNotes(items, ini), c.notes) << c.vstAllowed;
  }
}

}  // namespace
}  // namespace linkdesk
