// The main window's part in the effects chain: the plug-in set-up at creation, the microphone
// effects window at the first show, and the DSP button.

#include <QApplication>
#include <QTreeView>

#include "MainFrmFixture.h"
#include "effects/plugins/PluginSetup.h"
#include "effects/ui/ChainWindowFixture.h"
#include "effects/ui/EffectWindowPlacement.h"
#include "effects/ui/MicDSPFrm.h"

namespace linkdesk::test {
namespace {

using MainFrmEffectsTest = MainFrmFixture;

// Gathers each top-level widget that is a TMicDSPFrm, so the test can count effects windows across
// the whole application rather than only the main window's children.
std::vector<TMicDSPFrm*> EffectsWindows() {
  std::vector<TMicDSPFrm*> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* mic = qobject_cast<TMicDSPFrm*>(window)) windows.push_back(mic);
  }
  return windows;
}

TEST_F(MainFrmEffectsTest, TheEffectsWindowComesWithTheFirstShowAndTheDSPButtonShowsItModally) {
  {
    // The stored player.ini gets one active integrated gain effect before the window opens; the
    // block ends so the file is saved and closed before Open builds the effects window from it.
    TPlayerIni stored(folder.Path());
    TDSPItemC& gain = stored.MicDSPList.Add();
    gain.T = dspIntegrated;
    gain.IntDSPKind = dspGain;
    gain.DispName = "Gain";
    gain.State = psActive;
    stored.Save(folder.Path());
  }
  Open();
  EXPECT_EQ(&PluginsSystemIni(), &systemIni);
  EXPECT_EQ(GetPluginsFolder(), folder.Path() + "Plugins/");
  EXPECT_EQ(EffectsMainWindow(), frm.get());

  ASSERT_EQ(EffectsWindows().size(), 1u);
  TMicDSPFrm* mic = EffectsWindows().front();
  EXPECT_FALSE(mic->isVisible());
  QAbstractItemModel* rows = mic->findChild<QTreeView*>(QStringLiteral("lDSP"))->model();
  ASSERT_EQ(rows->rowCount(), 1);
  EXPECT_EQ(rows->index(0, 1).data().toString(), "Gain");
  EXPECT_EQ(rows->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);

  bool modal = false;
  WhenModalOpens([&](QWidget& dialog) {
    modal = &dialog == mic;
    rows->setData(rows->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    ClickChild(dialog, "Button1");
  });
  Click("btDSP");
  EXPECT_TRUE(modal);
  EXPECT_FALSE(mic->isVisible());
  EXPECT_NE(ReadFile(folder.File("player.ini")).find("      State = psOff\r\n"), std::string::npos);

  // Showing the main window again keeps the one effects window.
  frm->hide();
  frm->show();
  EXPECT_EQ(EffectsWindows(), std::vector<TMicDSPFrm*>{mic});
  // Destroying the main window must also take its effects window with it, leaving no TMicDSPFrm
  // among the top-level widgets.
  CloseWindow();
  EXPECT_TRUE(EffectsWindows().empty());
}

}  // namespace
}  // namespace linkdesk::test
