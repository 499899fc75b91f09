#pragma once
// TDSPManagerFr: the chain frame, the list of one effects chain with its buttons (configure, add,
// remove, move up, move down). The list shows the chain's model (TDSPChainModel): a row per item
// of the manager's DSPList, in chain order, with a check box that switches the item on and off;
// rows of a plug-in kind that is switched off in the system configuration are drawn grey, and
// the user cannot switch them on.
//
// Enter or a double-click on a selected row configures its effect.
//
// The frame observes its manager (OnChange) and brings its rows up to date after every start and
// stop. Every second it looks whether a running VST plug-in stopped on its own (crashed or not
// responding): the row then shows the fault, and the user is told once per instance in a message
// box. Configure on such an item offers to start it again. It marks itself with the dynamic
// property "linkdeskFrame" = true, so that translating the window it sits on leaves the frame's own
// controls alone.
//
// UI thread only. The manager is not owned and must outlive the frame or be detached first
// (SetDSPManager(nullptr)). Needs InitPlugins.

#include <QFrame>
#include <cstdint>
#include <functional>
#include <set>

class QToolButton;
class QTreeView;

namespace linkdesk {

class TDSPChainModel;
class TDSPItemC;
class TDSPManager;

// The permission test for add, remove, move and configure; unset means allowed.
using TUACCallback = std::function<bool()>;

class TDSPManagerFr : public QFrame {
  Q_OBJECT

 public:
  explicit TDSPManagerFr(QWidget* parent = nullptr);
  ~TDSPManagerFr() override;

  TDSPManager* DSPManager() const;
  // Shows manager's chain and subscribes to its OnChange (null: detaches from the current one).
  void SetDSPManager(TDSPManager* manager);

  // VST parameters are shown as rows of sliders instead of the plug-in's own editor.
  bool VSTUseTextUI() const { return FVSTUseTextUI; }
  void SetVSTUseTextUI(bool textUI) { FVSTUseTextUI = textUI; }

  // The program never sets it; kept for the elevation check that the program does not install.
  TUACCallback UACCallback;

  // Brings the rows up to the manager's list; no row stays selected.
  void UpdateDSPListView();
  // Shows the faults of running VST plug-ins that stopped since the last look (the timer's work).
  void CheckVSTFaults();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolButton* AddButton(const char* name, const char* hint, const char* imageName);
  bool Permitted() const;
  // The selected row, or -1.
  int SelectedRow() const;

  void btDSPConfigClick();
  void btDSPAddClick();
  void btDSPRemoveClick();
  void btDSPMoveClick(int tag);
  void ConfigureVST(size_t index);

  TDSPChainModel* chain_ = nullptr;
  QTreeView* lDSP = nullptr;
  QToolButton* btDSPConfig = nullptr;
  QToolButton* btDSPAdd = nullptr;
  QToolButton* btDSPRemove = nullptr;
  QToolButton* btDSPUp = nullptr;
  QToolButton* btDSPDown = nullptr;

  bool FVSTUseTextUI = false;
  std::set<uint32_t> faultsTold_;  // instances whose fault the user was told of
};

}  // namespace linkdesk
