#pragma once
// TDSPListFrm: the add-effect dialog. It lists every effect that can be added (the built-in ones,
// then the Winamp DSP and the VST plug-ins found), switches VST plug-ins on and off in the system
// configuration and saves it at once (switching off asks first, since it stops the running VST
// plug-ins; switching on starts the ticked VST items), shows the Winamp DSP switch disabled (no
// Winamp DSP plug-in runs here; its tool-tip says so), opens the plug-in
// folders dialog and, when the VST folder changed, rescans it and starts the ticked VST items
// again. "Refresh list" scans the VST folder again. A scan runs on threads of its own: the dialog
// answers meanwhile, offers the effects known already, and shows the scan's progress with a
// "Cancel scan" button (the plug-ins found until then are listed; the dialog says the list is
// incomplete). The list is as wide as its longest name allows on the screen; when it offers no
// plug-in, a line below it says how to show them. OK, Enter or a double-click sets SelectedDSP to
// the chosen effect.
//
// UI thread only. Created for one use and released afterwards. Needs InitPlugins.

#include <QDialog>
#include <memory>

#include "effects/chain/DSPItem.h"

class QCheckBox;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QTimer;

namespace linkdesk {

class TDKConfirmCheckBox;
class TDSPListModel;
class TVSTPluginScan;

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
  // Shows the effects that can be added now, keeping the selected one selected.
  void ShowList();
  void ShowScanProgress();
  void ScanTimerTick();
  // Makes the ended scan's entries the VST list.
  void ScanEnded();
  void CancelScanClick();
  void VSTSwitchChanged(bool allowed);
  void AskBeforeTurningVSTOff(bool& allowChange);
  void Button3Click();
  void Button4Click();
  // Widens the dialog (up to the screen's width) until the longest name fits.
  void FitWidthToNames();
  void Button1Click();

  QListView* ListView1 = nullptr;
  TDSPListModel* FModel = nullptr;
  QLabel* lbVstOffHint = nullptr;
  QLabel* lbNoPluginsHint = nullptr;
  QLabel* lbScanCancelledHint = nullptr;
  QWidget* FScanRow = nullptr;
  QLabel* lbVstScan = nullptr;
  QProgressBar* pbVstScan = nullptr;
  QPushButton* btVstScanCancel = nullptr;
  QTimer* FScanTimer = nullptr;
  QCheckBox* Label45 = nullptr;
  TDKConfirmCheckBox* chVstplugins = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

  std::unique_ptr<TDSPItemsC> L;
  std::unique_ptr<TVSTPluginScan> FScan;  // while a scan of the VST folder runs
  bool FScanCancelled = false;            // the VST list is what a cancelled scan found
  bool Init = false;
};

}  // namespace linkdesk
