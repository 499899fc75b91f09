/*
 * Implements the effects-chain frame: a tree view over TDSPChainModel beside tool buttons that
 * configure, add, remove and move items of the attached TDSPManager's list. SetDSPManager hooks
 * the manager's OnChange so that every change it reports clears the selection and refreshes the
 * rows. Each button action needs a manager and Permitted(), edits DSPList through the manager,
 * then calls UpdateDSPListView. A one-second timer looks through the list for VST faults and tells
 * each one once per plug-in handle. Enter on a selected row and a double-click both configure the
 * selected item.
 */
#include "effects/ui/DSPManagerFr.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "audio/WinampDsp.h"
#include "effects/chain/DSPManager.h"
#include "effects/chain/ItemRunCheck.h"
#include "effects/chain/VSTFaults.h"
#include "effects/plugins/BassVstBinding.h"
#include "effects/plugins/LangText.h"
#include "effects/plugins/PluginSetup.h"
#include "effects/ui/BuiltInEffectWindows.h"
#include "effects/ui/DSPChainModel.h"
#include "effects/ui/DSPListFrm.h"
#include "effects/ui/FrmVSTParam.h"
#include "effects/ui/TdmCommon.h"
#include "util/MessageBox.h"

namespace linkdesk {
namespace {

constexpr int kFrameWidth = 192;
constexpr int kFrameHeight = 149;
constexpr int kCheckColumnWidth = 25;
constexpr int kButtonSize = 25;
// How often the running VST plug-ins are looked at for a fault.
constexpr int kFaultCheckMs = 1000;

// Space above and below a row's check box, so that the boxes of neighbouring rows do not touch.
constexpr int kRowPadding = 3;

// A selected row keeps the model's text colour, so that a grey row stays grey when selected; rows
// are high enough for their check box and its padding.
class TSelectedKeepsColourDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    const int indicator = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget);
    // Rows are at least as high as the check indicator plus the padding above and below: a 13
    // pixel indicator makes rows at least 19 pixels high.
    size.setHeight(std::max(size.height(), indicator + 2 * kRowPadding));
    return size;
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    // Only rows for which the model supplies a foreground, the grey ones, change their highlighted
    // colour; the others keep the style's.
    if (foreground.canConvert<QBrush>()) {
      option->palette.setBrush(QPalette::HighlightedText, foreground.value<QBrush>());
    }
  }
};

}  // namespace

TDSPManagerFr::TDSPManagerFr(QWidget* parent) : QFrame(parent) {
  setProperty("linkdeskFrame", true);
  resize(kFrameWidth, kFrameHeight);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  chain_ = new TDSPChainModel(this);
  lDSP = new QTreeView(this);
  lDSP->setObjectName(QStringLiteral("lDSP"));
  lDSP->setAccessibleName(QStringLiteral("Effects"));
  lDSP->setModel(chain_);
  lDSP->setHeaderHidden(true);
  lDSP->setRootIsDecorated(false);
  lDSP->setSelectionMode(QAbstractItemView::SingleSelection);
  lDSP->setSelectionBehavior(QAbstractItemView::SelectRows);
  lDSP->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lDSP->header()->setStretchLastSection(true);
  // The check column keeps its fixed width and the name column takes the rest of the view's width.
  lDSP->header()->setSectionResizeMode(TDSPChainModel::colCheck, QHeaderView::Fixed);
  lDSP->header()->resizeSection(TDSPChainModel::colCheck, kCheckColumnWidth);
  lDSP->setItemDelegate(new TSelectedKeepsColourDelegate(lDSP));
  layout->addWidget(lDSP, 1);

  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(2);
  btDSPConfig = AddButton("btDSPConfig", "Configure", "settings");
  btDSPAdd = AddButton("btDSPAdd", "Add", "Plus");
  btDSPRemove = AddButton("btDSPRemove", "Remove", "minus");
  btDSPUp = AddButton("btDSPUp", "Move up", "up");
  btDSPDown = AddButton("btDSPDown", "Move down", "down");
  // The tags equal the steps the two move lambdas pass to btDSPMoveClick.
  btDSPUp->setProperty("tag", -1);
  btDSPDown->setProperty("tag", 1);
  for (QToolButton* button : {btDSPConfig, btDSPAdd, btDSPRemove, btDSPUp, btDSPDown})
    buttons->addWidget(button);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  connect(lDSP, &QTreeView::doubleClicked, this, &TDSPManagerFr::btDSPConfigClick);
  lDSP->installEventFilter(this);
  connect(btDSPConfig, &QToolButton::clicked, this, &TDSPManagerFr::btDSPConfigClick);
  connect(btDSPAdd, &QToolButton::clicked, this, &TDSPManagerFr::btDSPAddClick);
  connect(btDSPRemove, &QToolButton::clicked, this, &TDSPManagerFr::btDSPRemoveClick);
  connect(btDSPUp, &QToolButton::clicked, this, [this] { btDSPMoveClick(-1); });
  connect(btDSPDown, &QToolButton::clicked, this, [this] { btDSPMoveClick(1); });
  auto* faultCheck = new QTimer(this);
  connect(faultCheck, &QTimer::timeout, this, &TDSPManagerFr::CheckVSTFaults);
  // The timer runs from construction on; CheckVSTFaults returns at once while no manager or list
  // is attached.
  faultCheck->start(kFaultCheckMs);
}

void TDSPManagerFr::CheckVSTFaults() {
  TDSPManager* manager = DSPManager();
  if (manager == nullptr || manager->DSPList == nullptr) return;
  bool changed = false;
  for (size_t i = 0; i < manager->DSPList->Count(); ++i) {
    const TDSPItemC& item = manager->DSPList->Items(i);
    const std::string fault = VSTItemFault(item);
    // A fault is told once per item handle: a handle already in faultsTold_ is skipped on later
    // ticks, even when its fault persists.
    if (fault.empty() || !faultsTold_.insert(item.H).second) continue;
    changed = true;
    // A repaint is asked for before the modal box, whose event loop lets the rows show the fault
    // while the message is up.
    lDSP->viewport()->update();
    MyMessageBox(VSTItemFaultMessage(item, fault), "VST", MB_ICONWARNING);
  }
  // The rows are brought up to the list once, after all new faults were told.
  if (changed) chain_->Refresh();
}

// Detaching clears the manager's OnChange, whose lambda refers to this frame.
TDSPManagerFr::~TDSPManagerFr() { SetDSPManager(nullptr); }

// Enter on a selected effect configures it, instead of reaching the window's default button.
bool TDSPManagerFr::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lDSP && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && SelectedRow() >= 0) {
      btDSPConfigClick();
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}

QToolButton* TDSPManagerFr::AddButton(const char* name, const char* hint, const char* imageName) {
  auto* button = new QToolButton(this);
  button->setObjectName(QString::fromLatin1(name));
  const QString text =
      QString::fromStdString(LangText(kMicDSPSection, std::string(name) + ".Hint", hint));
  button->setToolTip(text);
  button->setAccessibleName(text);
  button->setText(text);
  if (const TdmCommon* images = dmCommon()) {
    button->setIcon(images->icImages.Icon(QString::fromLatin1(imageName)));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }
  button->setFixedSize(kButtonSize, kButtonSize);
  return button;
}

TDSPManager* TDSPManagerFr::DSPManager() const { return chain_->DSPManager(); }

void TDSPManagerFr::SetDSPManager(TDSPManager* manager) {
  // The previous manager's hook is cleared first so it can no longer call into this frame after
  // the switch.
  if (DSPManager() != nullptr) DSPManager()->OnChange = nullptr;
  chain_->SetDSPManager(manager);
  if (manager != nullptr) {
    manager->OnChange = [this](TDSPManager&) {
      UpdateDSPListView();
      lDSP->viewport()->update();
    };
  }
}

void TDSPManagerFr::UpdateDSPListView() {
  // Clearing first keeps the selection from staying on a row whose item was deleted or moved.
  lDSP->clearSelection();
  chain_->Refresh();
}

// Everything is permitted when no callback is set; otherwise the callback decides each action.
bool TDSPManagerFr::Permitted() const { return !UACCallback || UACCallback(); }

int TDSPManagerFr::SelectedRow() const {
  const QModelIndexList selected = lDSP->selectionModel()->selectedRows();
  return selected.isEmpty() ? -1 : selected.first().row();
}

void TDSPManagerFr::btDSPAddClick() {
  TDSPManager* manager = DSPManager();
  if (manager == nullptr || !Permitted()) return;
  {
    // The dialog lives only in this block: SelectedDSP points into the dialog's own list, so
    // Assign copies the item before the dialog is destroyed.
    TDSPListFrm dialog(window());
    if (dialog.exec() == QDialog::Accepted && dialog.SelectedDSP != nullptr) {
      manager->DSPList->Add().Assign(*dialog.SelectedDSP);
      UpdateDSPListView();
    }
  }
  lDSP->viewport()->update();
}

void TDSPManagerFr::btDSPRemoveClick() {
  TDSPManager* manager = DSPManager();
  if (manager == nullptr || !Permitted()) return;
  const int row = SelectedRow();
  if (row < 0) return;
  const size_t index = static_cast<size_t>(row);
  TDSPItemC& item = manager->DSPList->Items(index);
  // A built-in effect's window is closed before its item is switched off, stopped and deleted, in
  // that order.
  if (item.T == dspIntegrated) CloseBuiltInEffectWindow(item.IntDSPKind);
  item.State = psOff;
  manager->StopDSP(index);
  manager->DSPList->Delete(index);
  UpdateDSPListView();
}

void TDSPManagerFr::btDSPMoveClick(int tag) {
  TDSPManager* manager = DSPManager();
  if (manager == nullptr || !Permitted()) return;
  const int row = SelectedRow();
  if (row < 0) return;
  const int target = row + tag;
  // Moves past either end do nothing: row 0 moved up gives target -1, the last row moved down
  // gives the row count.
  if (target < 0 || target >= chain_->rowCount()) return;
  manager->DSPList->Move(static_cast<size_t>(row), static_cast<size_t>(target));
  UpdateDSPListView();
  manager->StartAllDSPs();
  // UpdateDSPListView cleared the selection, so the moved item is made current again at its new
  // row.
  lDSP->setCurrentIndex(chain_->index(target, TDSPChainModel::colCheck));
}

void TDSPManagerFr::btDSPConfigClick() {
  TDSPManager* manager = DSPManager();
  if (manager == nullptr || !Permitted()) return;
  const int row = SelectedRow();
  if (row < 0) return;
  TDSPItemC& item = manager->DSPList->Items(static_cast<size_t>(row));
  if (item.T == dspIntegrated) {
    OpenBuiltInEffectWindow(item);
  } else if (item.IsWinampDSP()) {
    // A Winamp DSP item is configured only while it has a handle.
    if (item.H != 0) BASS_WADSP_Config(item.H);
  } else if (item.IsVST()) {
    ConfigureVST(static_cast<size_t>(row));
  }
}

void TDSPManagerFr::ConfigureVST(size_t index) {
  TDSPManager* manager = DSPManager();
  TDSPItemC& item = manager->DSPList->Items(index);
  // A faulted plug-in is offered a restart instead of its configuration; answering No leaves it
  // stopped.
  if (const std::string fault = VSTItemFault(item); !fault.empty()) {
    const std::string question = "The plug-in stopped (" + fault + "). Start it again?";
    if (MyMessageBox(question, "VST", MB_ICONQUESTION | MB_YESNO) != IDYES) return;
    manager->RestartDSP(index);
    UpdateDSPListView();
    return;
  }
  // Without a handle or the loaded VST library the user is told why, falling back to a text chosen
  // by the item's state when WhyItemCannotRun gives no reason.
  if (item.H == 0 || !BassVSTLoaded()) {
    std::string reason = WhyItemCannotRun(item, PluginsSystemIni());
    if (reason.empty()) {
      reason = item.State == psActive ? "The plug-in could not be started."
                                      : "The effect is switched off: tick it to start it.";
    }
    MyMessageBox(reason, "VST", MB_ICONINFORMATION);
    return;
  }
  TBassVstInfo info;
  if (!BassVst().GetInfo(item.H, &info)) {
    MyMessageBox("No parameters window available", "VST", MB_ICONINFORMATION);
    return;
  }
  // A plug-in without an editor is adjusted in the parameter list.
  ShowVSTParamWindow(item, info, FVSTUseTextUI || info.hasEditor == 0, window());
}

}  // namespace linkdesk
