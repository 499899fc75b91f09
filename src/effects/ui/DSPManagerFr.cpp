#include "effects/ui/DSPManagerFr.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "audio/WinampDsp.h"
#include "config/SystemIni.h"
#include "effects/chain/DSPManager.h"
#include "effects/chain/PluginSwitches.h"
#include "effects/plugins/BassVstBinding.h"
#include "effects/plugins/PluginSetup.h"
#include "effects/ui/BuiltInEffectWindows.h"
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
constexpr int colCheck = 0;
constexpr int colName = 1;

// Draws the rows of a switched-off plug-in kind grey; the switches are read at every paint, so
// the rows follow the add dialog's check boxes.
class TDSPRowDelegate : public QStyledItemDelegate {
 public:
  TDSPRowDelegate(const TDSPManagerFr& frame, QObject* parent)
      : QStyledItemDelegate(parent), frame_(frame) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const TDSPManager* manager = frame_.DSPManager();
    if (manager == nullptr || manager->DSPList == nullptr) return;
    const size_t row = static_cast<size_t>(index.row());
    if (row >= manager->DSPList->Count()) return;
    if (!PluginKindSwitchedOff(manager->DSPList->Items(row), PluginsSystemIni())) return;
    const QColor grey = option->palette.color(QPalette::Disabled, QPalette::Text);
    option->palette.setColor(QPalette::Text, grey);
    option->palette.setColor(QPalette::HighlightedText, grey);
  }

 private:
  const TDSPManagerFr& frame_;
};

}  // namespace

TDSPManagerFr::TDSPManagerFr(QWidget* parent) : QFrame(parent) {
  setProperty("linkdeskFrame", true);
  resize(kFrameWidth, kFrameHeight);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  lDSP = new QTreeWidget(this);
  lDSP->setObjectName(QStringLiteral("lDSP"));
  lDSP->setAccessibleName(QStringLiteral("Effects"));
  lDSP->setColumnCount(2);
  lDSP->setHeaderLabels({QString(), QStringLiteral("Name")});
  lDSP->setHeaderHidden(true);
  lDSP->setRootIsDecorated(false);
  lDSP->setSelectionMode(QAbstractItemView::SingleSelection);
  lDSP->setSelectionBehavior(QAbstractItemView::SelectRows);
  lDSP->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lDSP->header()->setStretchLastSection(true);
  lDSP->header()->setSectionResizeMode(colCheck, QHeaderView::Fixed);
  lDSP->header()->resizeSection(colCheck, kCheckColumnWidth);
  lDSP->setItemDelegate(new TDSPRowDelegate(*this, lDSP));
  layout->addWidget(lDSP, 1);

  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(2);
  btDSPConfig = AddButton("btDSPConfig", "Configure", "settings");
  btDSPAdd = AddButton("btDSPAdd", "Add", "Plus");
  btDSPRemove = AddButton("btDSPRemove", "Remove", "minus");
  btDSPUp = AddButton("btDSPUp", "Move up", "up");
  btDSPDown = AddButton("btDSPDown", "Move down", "down");
  btDSPUp->setProperty("tag", -1);
  btDSPDown->setProperty("tag", 1);
  for (QToolButton* button : {btDSPConfig, btDSPAdd, btDSPRemove, btDSPUp, btDSPDown})
    buttons->addWidget(button);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  connect(lDSP, &QTreeWidget::itemChanged, this, &TDSPManagerFr::lDSPItemChanged);
  connect(lDSP, &QTreeWidget::itemDoubleClicked, this, &TDSPManagerFr::btDSPConfigClick);
  connect(btDSPConfig, &QToolButton::clicked, this, &TDSPManagerFr::btDSPConfigClick);
  connect(btDSPAdd, &QToolButton::clicked, this, &TDSPManagerFr::btDSPAddClick);
  connect(btDSPRemove, &QToolButton::clicked, this, &TDSPManagerFr::btDSPRemoveClick);
  connect(btDSPUp, &QToolButton::clicked, this, [this] { btDSPMoveClick(-1); });
  connect(btDSPDown, &QToolButton::clicked, this, [this] { btDSPMoveClick(1); });
}

TDSPManagerFr::~TDSPManagerFr() { SetDSPManager(nullptr); }

QToolButton* TDSPManagerFr::AddButton(const char* name, const char* hint, const char* imageName) {
  auto* button = new QToolButton(this);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(QString::fromLatin1(hint));
  button->setAccessibleName(QString::fromLatin1(hint));
  button->setText(QString::fromLatin1(hint));
  if (const TdmCommon* images = dmCommon()) {
    button->setIcon(images->icImages.Icon(QString::fromLatin1(imageName)));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }
  button->setFixedSize(kButtonSize, kButtonSize);
  return button;
}

void TDSPManagerFr::SetDSPManager(TDSPManager* manager) {
  if (FDSPManager != nullptr) FDSPManager->OnChange = nullptr;
  FDSPManager = manager;
  if (FDSPManager != nullptr) {
    FDSPManager->OnChange = [this](TDSPManager&) {
      UpdateDSPListView();
      lDSP->viewport()->update();
    };
  }
}

void TDSPManagerFr::UpdateDSPListView() {
  FDisableCheckUpdate = true;
  const TDSPItemsC* list = FDSPManager == nullptr ? nullptr : FDSPManager->DSPList;
  const int count = list == nullptr ? 0 : static_cast<int>(list->Count());
  lDSP->clearSelection();
  // The rows are reused rather than recreated: this runs inside the check box's own change
  // notification, while the row that changed is still in use.
  while (lDSP->topLevelItemCount() > count) delete lDSP->takeTopLevelItem(count);
  while (lDSP->topLevelItemCount() < count) {
    auto* row = new QTreeWidgetItem(lDSP);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  }
  for (int i = 0; i < count; ++i) {
    const TDSPItemC& item = list->Items(static_cast<size_t>(i));
    QTreeWidgetItem* row = lDSP->topLevelItem(i);
    row->setText(colName, QString::fromStdString(item.DispName));
    row->setCheckState(colCheck, item.State == psActive ? Qt::Checked : Qt::Unchecked);
  }
  FDisableCheckUpdate = false;
}

bool TDSPManagerFr::Permitted() const { return !UACCallback || UACCallback(); }

int TDSPManagerFr::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = lDSP->selectedItems();
  return selected.isEmpty() ? -1 : lDSP->indexOfTopLevelItem(selected.first());
}

void TDSPManagerFr::lDSPItemChanged(QTreeWidgetItem* row, int column) {
  if (FDisableCheckUpdate || column != colCheck || FDSPManager == nullptr) return;
  const size_t index = static_cast<size_t>(lDSP->indexOfTopLevelItem(row));
  TDSPItemC& item = FDSPManager->DSPList->Items(index);
  if (row->checkState(colCheck) != Qt::Checked) {
    item.State = psOff;
    FDSPManager->StopDSP(index);
  } else if (PluginKindSwitchedOff(item, PluginsSystemIni())) {
    FDisableCheckUpdate = true;
    row->setCheckState(colCheck, Qt::Unchecked);
    FDisableCheckUpdate = false;
    MyMessageBox(
        "Plugins of this type are turned off. Please click the \"+\" button and turn on plugins "
        "(VST or Winamp DSP).",
        "Plugins", MB_ICONWARNING);
  } else {
    item.State = psActive;
    FDSPManager->StartDSP(index);
  }
}

void TDSPManagerFr::btDSPAddClick() {
  if (FDSPManager == nullptr || !Permitted()) return;
  {
    TDSPListFrm dialog(window());
    if (dialog.exec() == QDialog::Accepted && dialog.SelectedDSP != nullptr) {
      FDSPManager->DSPList->Add().Assign(*dialog.SelectedDSP);
      UpdateDSPListView();
    }
  }
  lDSP->viewport()->update();
}

void TDSPManagerFr::btDSPRemoveClick() {
  if (FDSPManager == nullptr || !Permitted()) return;
  const int row = SelectedRow();
  if (row < 0) return;
  const size_t index = static_cast<size_t>(row);
  TDSPItemC& item = FDSPManager->DSPList->Items(index);
  if (item.T == dspIntegrated) CloseBuiltInEffectWindow(item.IntDSPKind);
  item.State = psOff;
  FDSPManager->StopDSP(index);
  FDSPManager->DSPList->Delete(index);
  UpdateDSPListView();
}

void TDSPManagerFr::btDSPMoveClick(int tag) {
  if (FDSPManager == nullptr || !Permitted()) return;
  const int row = SelectedRow();
  if (row < 0) return;
  const int target = row + tag;
  if (target < 0 || target >= lDSP->topLevelItemCount()) return;
  FDSPManager->DSPList->Move(static_cast<size_t>(row), static_cast<size_t>(target));
  UpdateDSPListView();
  FDSPManager->StartAllDSPs();
  lDSP->setCurrentItem(lDSP->topLevelItem(target));
}

void TDSPManagerFr::btDSPConfigClick() {
  if (FDSPManager == nullptr || !Permitted()) return;
  const int row = SelectedRow();
  if (row < 0) return;
  TDSPItemC& item = FDSPManager->DSPList->Items(static_cast<size_t>(row));
  if (item.T == dspIntegrated) {
    OpenBuiltInEffectWindow(item);
  } else if (item.IsWinampDSP()) {
    if (item.H != 0) BASS_WADSP_Config(item.H);
  } else if (item.IsVST()) {
    ConfigureVST(item);
  }
}

void TDSPManagerFr::ConfigureVST(TDSPItemC& item) {
  if (item.H == 0 || !BassVSTLoaded()) return;  // not started
  TBassVstInfo info;
  if (!BassVst().GetInfo(item.H, &info) || info.hasEditor == 0) {
    MyMessageBox("No parameters window available", "VST", MB_ICONINFORMATION);
    return;
  }
  ShowVSTParamWindow(item, info, FVSTUseTextUI, window());
}

}  // namespace linkdesk
