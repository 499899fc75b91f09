/*
 * Checks what a new TDSPItemC records as its properties, in order with their defaults and allowed
 * values, and what Assign copies. Assign copies the fields that identify the effect and leaves its
 * parameters, preset name and state alone.
 */
#include "effects/chain/DSPItem.h"

#include <gtest/gtest.h>

#include "config/PropertyRecorder.h"

namespace linkdesk {
namespace {

TEST(DSPItemTest, ANewItemDescribesItsPropertiesInOrder) {
  TDSPItemC item;
  test::ExpectSameProperties(
      test::RecordProperties(item),
      {"T: enum = dspPlugin of dspPlugin|dspIntegrated", "Params: strings = ()",
       "DispName: string = ''", "PluginPath: string = ''",
       "PluginType: enum = ptDSP of ptDSP|ptGEN|ptVST", "State: enum = psOff of psOff|psActive",
       "IntDSPKind: enum = dspEqualizer of dspEqualizer|dspCompressor|dspGain",
       "PresetName: string = ''"});
  // H is not among the recorded properties and starts at 0.
  EXPECT_EQ(item.H, 0u);
}

TEST(DSPItemTest, AssignCopiesWhatIdentifiesTheEffectOnly) {
  TDSPItemC source;
  source.T = dspIntegrated;
  source.Params = {"-3", "-20", "4", "10", "200"};
  source.DispName = "Compressor";
  source.PluginPath = "unused";
  source.PluginType = ptVST;
  source.State = psActive;
  source.IntDSPKind = dspCompressor;
  source.PresetName = "Warm";
  source.H = 17;

  TDSPItemC target;
  target.Params = {"1"};
  target.PresetName = "Mine";
  // The target's Params and PresetName are set beforehand, so that keeping them is visible after
  // Assign.
  target.Assign(source);

  EXPECT_EQ(target.T, dspIntegrated);
  EXPECT_EQ(target.DispName, "Compressor");
  EXPECT_EQ(target.PluginPath, "unused");
  EXPECT_EQ(target.PluginType, ptVST);
  EXPECT_EQ(target.IntDSPKind, dspCompressor);
  EXPECT_EQ(target.H, 17u);
  // Source State is psActive, yet the target keeps its own default psOff.
  EXPECT_EQ(target.State, psOff);
  EXPECT_EQ(target.Params, std::vector<std::string>{"1"});
  EXPECT_EQ(target.PresetName, "Mine");
}

}  // namespace
}  // namespace linkdesk
