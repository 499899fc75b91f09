#include "recorder/MicChain.h"

#include <gtest/gtest.h>

namespace linkdesk {
namespace {

TEST(MicChainTest, NotesNameOnlySwitchedOnWinampDspItems) {
  TDSPItemsC items;
  TDSPItemC& named = items.Add();
  named.PluginPath = "dsp_stereo.dll";
  named.DispName = "Stereo Tool";
  named.State = psActive;
  TDSPItemC& unnamed = items.Add();
  unnamed.PluginPath = "dsp_gate.dll";
  unnamed.State = psActive;
  items.Add().PluginPath = "dsp_off.dll";  // switched off
  TDSPItemC& vst = items.Add();
  vst.PluginType = ptVST;
  vst.State = psActive;
  TDSPItemC& gain = items.Add();
  gain.T = dspIntegrated;
  gain.IntDSPKind = dspGain;
  gain.State = psActive;

  EXPECT_EQ(MicChainNotes(items),
            (std::vector<std::string>{
                "Skipped: the Winamp DSP plug-in \"Stereo Tool\" cannot run on this system; the "
                "take is recorded without it.",
                "Skipped: the Winamp DSP plug-in \"dsp_gate.dll\" cannot run on this system; the "
                "take is recorded without it."}));
}

}  // namespace
}  // namespace linkdesk
