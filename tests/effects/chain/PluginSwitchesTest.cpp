/*
 * Checks PluginKindSwitchedOff against a table. A plug-in item counts as switched off only when
 * its own kind's switch is off; the other kind's switch has no effect. In these cases GEN plug-ins
 * and integrated items never count, even with both switches off.
 */
#include "effects/chain/PluginSwitches.h"

#include <gtest/gtest.h>

#include "config/SystemIni.h"
#include "effects/chain/DSPItem.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

TEST(PluginSwitchesTest, OnlyPluginItemsOfASwitchedOffKindCount) {
  const struct {
    TDSPType type;
    TPluginType plugin;
    bool allowWinamp;
    bool allowVst;
    bool switchedOff;
  } cases[] = {
      {dspPlugin, ptDSP, false, true, true},       {dspPlugin, ptDSP, true, false, false},
      {dspPlugin, ptVST, true, false, true},       {dspPlugin, ptVST, false, true, false},
      {dspPlugin, ptGEN, false, false, false},     {dspIntegrated, ptDSP, false, false, false},
      {dspIntegrated, ptVST, false, false, false},
  };
  test::TempDir folder;
  // One ini is reused, and each case sets both switches before the call.
  TSystemIni ini(folder.Path(), folder.Path());
  for (const auto& c : cases) {
    TDSPItemC item;
    item.T = c.type;
    item.PluginType = c.plugin;
    ini.AllowWinampPlugins = c.allowWinamp;
    ini.AllowVstPlugins = c.allowVst;
    EXPECT_EQ(PluginKindSwitchedOff(item, ini), c.switchedOff)
        << c.type << " " << c.plugin << " " << c.allowWinamp << c.allowVst;
  }
}

}  // namespace
}  // namespace linkdesk
