/*
 * Checks that once InitPlugins is given a shown widget's native handle, that widget becomes the
 * effects main window, and a built-in window opened afterwards is its child and centred on it to
 * within one pixel.
 */
#include "effects/ui/EffectWindowPlacement.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "EffectWindowsFixture.h"
#include "effects/plugins/PluginSetup.h"
#include "effects/ui/BuiltInEffectWindows.h"
#include "effects/ui/GainDSPFrm.h"

namespace linkdesk {
namespace {

TEST(EffectWindowPlacementTest, WindowsOpenCentredOnTheMainWindow) {
  test::EffectWindowsFixture env;
  QWidget mainWindow;
  mainWindow.setGeometry(40, 60, 600, 400);
  mainWindow.show();
  // Called again on top of the fixture's own InitPlugins call, this time with the main window's
  // handle.
  InitPlugins(env.systemIni, env.DataFolder(), env.DataFolder() + "Plugins/",
              static_cast<uintptr_t>(mainWindow.winId()), nullptr);
  EXPECT_EQ(EffectsMainWindow(), &mainWindow);

  TDSPItemC& item = env.AddItem(dspGain, {});
  TGainDSPFrm& window = env.Open<TGainDSPFrm>(&OpenGainDSPFrm, item);
  EXPECT_EQ(window.parentWidget(), &mainWindow);
  const QPoint offset = window.frameGeometry().center() - mainWindow.frameGeometry().center();
  EXPECT_LE(offset.manhattanLength(), 1);
}

}  // namespace
}  // namespace linkdesk
