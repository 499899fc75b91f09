#pragma once
// TDSPListFrm: the add-effect dialog. It lists every effect that can be added (the built-in ones,
// then the Winamp DSP and the VST plug-ins found), switches each plug-in kind on and off in the
// system configuration and saves it at once (switching one off asks first, since it stops the
// running plug-ins of that kind; switching VST on starts the ticked VST items), opens the plug-in
// folders dialog and, when the VST folder changed, rescans it and starts the ticked VST items
// again. OK sets SelectedDSP to the chosen effect.
//
// UI thread only. Created for one use and released afterwards. Needs InitPlugins.

#include <QDialog>
#include <memory>

#include "effects/chain/DSPItem.h"

class QListView;
class QPushButton;

namespace linkdesk {

class TDKConfirmCheckBox;
class TDSPListModel;

class TDSPListFrm : public QDialog {
  Q_OBJECT

 public:
  explicit TDSPListFrm(QWidget* parent = nullptr);
  ~TDSPListFrm() override;

  // The effect chosen with OK, an item of L; null when no row was selected. Valid while the
  // dialog exists.
  TDSPItemC* SelectedDSP = nullptr;

  // Lists the effects that can be added now.
  void RefreshList();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void PluginSwitchChanged(bool winamp, bool allowed);
  void AskBeforeTurningOff(TDKConfirmCheckBox& sender, bool& allowChange);
  void Button3Click();
  void Button1Click();

  QListView* ListView1 = nullptr;
  TDSPListModel* FModel = nullptr;
  TDKConfirmCheckBox* Label45 = nullptr;
  TDKConfirmCheckBox* chVstplugins = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

  std::unique_ptr<TDSPItemsC> L;
  bool Init = false;
};

}  // namespace linkdesk
