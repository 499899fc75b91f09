#pragma once
// The microphone effects window on a real chain: a player configuration in a temporary data
// folder, the effects subsystem set up with the scripted VST library (EffectsEnvironment), the
// image module, and message boxes recorded with a chosen answer.

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/PlayerIni.h"
#include "effects/EffectsEnvironment.h"
#include "effects/chain/DSPItem.h"
#include "effects/ui/MicDSPFrm.h"
#include "effects/ui/TdmCommon.h"
#include "support/MessageBoxRecorder.h"

class QTreeView;
class QWidget;

namespace linkdesk::test {

// Runs act on the modal dialog that the next step opens, once it is shown.
void WhenModalOpens(std::function<void(QWidget& dialog)> act);

// Clicks the button (or check box) of that object name inside window.
void ClickChild(const QWidget& window, const char* name);

class ChainWindowFixture : public ::testing::Test {
 protected:
  ChainWindowFixture();
  ~ChainWindowFixture() override;

  // A scripted VST plug-in file in the VST folder, with paramCount parameters of value 0.5
  // and an editor of editorSize ("<w>x<h>"; none when empty). Returns its path.
  std::string WriteVst(const std::string& file, int paramCount,
                       const std::string& editorSize = "") const;
  // Chain items appended to the player configuration's microphone chain.
  TDSPItemC& AddVst(const std::string& path, TPluginState state);
  TDSPItemC& AddBuiltIn(TIntDSPKind kind, TPluginState state);
  TDSPItemC& AddWinampDSP(const std::string& file, TPluginState state);

  // Creates the window with its list brought up to date, and shows it.
  TMicDSPFrm& Open();
  QTreeView& List() const;
  void Select(int row) const;
  // The user ticks or clears the row's check box.
  void Tick(int row, bool ticked) const;
  void Click(const char* name) const;
  std::vector<std::string> RowNames() const;
  std::vector<bool> RowTicks() const;
  // The row selected, or -1.
  int SelectedRow() const;
  TDSPItemC& Item(size_t index) { return playerIni.MicDSPList.Items(index); }

  EffectsEnvironment env;
  MessageBoxRecorder boxes;  // answers OK
  TPlayerIni playerIni{env.DataFolder()};
  TdmCommon images;
  std::unique_ptr<TMicDSPFrm> frm;
};

}  // namespace linkdesk::test
