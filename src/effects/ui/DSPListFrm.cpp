/*
 * Implements the add-effect dialog: a list model over a TDSPItemsC list, the widgets, and the flow
 * between the VST switch, the background scan and the list. A showing by the program reads the
 * stored switches and calls RefreshList, which starts or drops a TVSTPluginScan together with the
 * progress timer and then calls ShowList. ShowList replaces L, rebinds the model, selects the
 * earlier choice again by name and decides which hint lines and scan row are visible. The timer
 * polls the scan until it finishes or is cancelled, when ScanEnded hands its list on and shows
 * again. OK stores a pointer into L in SelectedDSP.
 */
#include "effects/ui/DSPListFrm.h"

#include <QAbstractListModel>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <string>

#include "config/SystemIni.h"
#include "effects/chain/BuiltInKinds.h"
#include "effects/chain/ItemRunCheck.h"
#include "effects/chain/PluginLists.h"
#include "effects/chain/VSTPluginScan.h"
#include "effects/plugins/LangText.h"
#include "effects/plugins/PluginFiles.h"
#include "effects/plugins/PluginSetup.h"
#include "effects/ui/DKConfirmCheckBox.h"
#include "effects/ui/EffectWindowPlacement.h"
#include "effects/ui/PluginFoldersFrm.h"
#include "util/MessageBox.h"
#include "util/text/NameCompare.h"

namespace linkdesk {

// The rows of ListView1, supplied on demand from the dialog's list: each the item's name (a
// built-in effect's in the station's language), also as tool-tip and accessible name, so that a
// name cut at the dialog's edge can still be read.
class TDSPListModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  void SetList(const TDSPItemsC* list) {
    // The reset brackets the change so the view drops every row it knew; a non-null list also
    // re-reads the names, replacing any read before.
    beginResetModel();
    list_ = list;
    if (list != nullptr) names_.emplace();
    endResetModel();
  }

  int rowCount(const QModelIndex& parent) const override {
    // A flat list: only the invisible root has rows, and none while no list is set.
    return parent.isValid() || list_ == nullptr ? 0 : static_cast<int>(list_->Count());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    const bool nameRole =
        role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole;
    if (!nameRole || list_ == nullptr || !index.isValid()) return {};
    return QString::fromStdString(names_->Shown(list_->Items(static_cast<size_t>(index.row()))));
  }

 private:
  const TDSPItemsC* list_ = nullptr;
  // Dereferenced only while list_ is set, and SetList fills it whenever it sets a non-null list.
  std::optional<TEffectNames> names_;  // read with the list
};

namespace {

constexpr int kClientWidth = 312;
constexpr int kClientHeight = 352;
// How often the progress of a running scan is shown.
constexpr int kScanProgressMs = 50;

QLabel* HintLabel(const char* name, const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  // Hidden until ShowList decides from the list and the switches whether this hint applies.
  label->hide();
  return label;
}

}  // namespace

TDSPListFrm::TDSPListFrm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("DSP"));
  auto* layout = new QVBoxLayout(this);

  ListView1 = new QListView(this);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setAccessibleName(QStringLiteral("Effects"));
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setUniformItemSizes(true);
  FModel = new TDSPListModel(this);
  ListView1->setModel(FModel);
  layout->addWidget(ListView1, 1);
  // Said when the list offers no plug-in, so that a new user learns how to show them.
  lbVstOffHint = HintLabel(
      "lbVstOffHint", "VST plug-ins are switched off: tick \"VST plug-ins\" to list them.", this);
  lbNoPluginsHint = HintLabel("lbNoPluginsHint",
                              "No VST plug-ins found: choose their folder with \"Plugin "
                              "folders...\", then \"Refresh list\".",
                              this);
  lbScanCancelledHint = HintLabel("lbScanCancelledHint",
                                  "The scan was cancelled: plug-ins not scanned yet are missing. "
                                  "\"Refresh list\" scans again.",
                                  this);
  layout->addWidget(lbVstOffHint);
  layout->addWidget(lbNoPluginsHint);
  layout->addWidget(lbScanCancelledHint);

  FScanRow = new QWidget(this);
  auto* scanRow = new QHBoxLayout(FScanRow);
  scanRow->setContentsMargins(0, 0, 0, 0);
  lbVstScan = new QLabel(FScanRow);
  lbVstScan->setObjectName(QStringLiteral("lbVstScan"));
  pbVstScan = new QProgressBar(FScanRow);
  pbVstScan->setObjectName(QStringLiteral("pbVstScan"));
  pbVstScan->setAccessibleName(QStringLiteral("VST scan"));
  pbVstScan->setTextVisible(false);
  btVstScanCancel = new QPushButton(QStringLiteral("Cancel scan"), FScanRow);
  btVstScanCancel->setObjectName(QStringLiteral("btVstScanCancel"));
  scanRow->addWidget(lbVstScan);
  scanRow->addWidget(pbVstScan, 1);
  scanRow->addWidget(btVstScanCancel);
  // The scan row, like the hints, is shown by ShowList only while a scan runs.
  FScanRow->hide();
  layout->addWidget(FScanRow);
  FScanTimer = new QTimer(this);
  FScanTimer->setInterval(kScanProgressMs);

  Label45 = new QCheckBox(QStringLiteral("Winamp DSP plug-ins"), this);
  Label45->setObjectName(QStringLiteral("Label45"));
  chVstplugins = new TDKConfirmCheckBox(QStringLiteral("VST plug-ins"), this);
  chVstplugins->setObjectName(QStringLiteral("chVstplugins"));
  // Shows the stored switch, which the station's other programs may use, but cannot change it.
  Label45->setEnabled(false);
  Label45->setToolTip(
      QString::fromStdString(LangText(kDSPAddSection, "Label45.Hint", kWinampDspCannotRun)));
  layout->addWidget(Label45);
  layout->addWidget(chVstplugins);

  auto* folders = new QHBoxLayout;
  Button3 = new QPushButton(QStringLiteral("Plugin folders..."), this);
  Button3->setObjectName(QStringLiteral("Button3"));
  Button4 = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload),
                            QStringLiteral("Refresh list"), this);
  Button4->setObjectName(QStringLiteral("Button4"));
  folders->addWidget(Button3);
  folders->addWidget(Button4);
  folders->addStretch(1);
  layout->addLayout(folders);

  auto* buttons = new QHBoxLayout;
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("Cancel"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);
  resize(kClientWidth, kClientHeight);

  // The hook can refuse the tick's change by clearing allowChange; AskBeforeTurningVSTOff asks
  // only when the box is being unticked.
  chVstplugins->OnBeforeChange = [this](TDKConfirmCheckBox&, bool& allowChange) {
    AskBeforeTurningVSTOff(allowChange);
  };
  connect(chVstplugins, &QCheckBox::toggled, this, &TDSPListFrm::VSTSwitchChanged);
  connect(Button3, &QPushButton::clicked, this, &TDSPListFrm::Button3Click);
  // Enter presses OK, the default button; a double-click adds too.
  connect(ListView1, &QListView::doubleClicked, this, &TDSPListFrm::Button1Click);
  connect(Button4, &QPushButton::clicked, this, &TDSPListFrm::Button4Click);
  connect(btVstScanCancel, &QPushButton::clicked, this, &TDSPListFrm::CancelScanClick);
  connect(FScanTimer, &QTimer::timeout, this, &TDSPListFrm::ScanTimerTick);
  connect(Button1, &QPushButton::clicked, this, &TDSPListFrm::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// The model is detached here because the members, L among them, are destroyed after this body but
// the model, a child, only later in the base class, so it would otherwise point at a freed list.
TDSPListFrm::~TDSPListFrm() { FModel->SetList(nullptr); }

void TDSPListFrm::showEvent(QShowEvent* event) {
  // Show events sent by the window system, such as restoring the window, do not re-read the
  // switches or restart the list.
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TDSPListFrm::FormShow() {
  CenterOnMainWindow(this);
  if (const TCaptionsProc& captions = PluginsCaptionsProc())
    captions(static_cast<QWidget*>(this), kDSPAddSection, 0);
  const TSystemIni& ini = PluginsSystemIni();
  Label45->setChecked(ini.AllowWinampPlugins);
  chVstplugins->setChecked(ini.AllowVstPlugins);
  // On the first showing Init is still false during the setChecked above, so the toggled signal it
  // fires neither saves the configuration nor starts items.
  Init = true;
  RefreshList();
}

void TDSPListFrm::RefreshList() {
  // With VST switched off a running scan is dropped; with it on a running scan is kept and only a
  // missing one is started.
  if (!PluginsSystemIni().AllowVstPlugins) {
    FScan.reset();
  } else if (!FScan) {
    FScan = StartVSTPluginScan();
  }
  if (FScan) {
    // Any running scan clears the cancelled mark, so the cancelled hint disappears once a new scan
    // starts.
    FScanCancelled = false;
    FScanTimer->start();
  } else {
    FScanTimer->stop();
  }
  ShowList();
}

void TDSPListFrm::ShowList() {
  const QModelIndexList selected = ListView1->selectionModel()->selectedRows();
  // The selection is remembered by its shown name, since resetting the model below loses it and L
  // is replaced by new items.
  const QVariant selectedName = selected.isEmpty() ? QVariant() : selected.first().data();
  // Detached first so the model never refers to the old list while the assignment below frees it.
  FModel->SetList(nullptr);
  // Without a scan running the VST list is there (or VST plug-ins are off): nothing is scanned here.
  L = FScan ? ListAvailableDSPs() : GetAvailableDSPs();
  FModel->SetList(L.get());
  if (selectedName.isValid()) {
    // The first row whose shown name equals the remembered one exactly is selected again; if the
    // name is gone nothing is selected.
    const QModelIndexList again =
        FModel->match(FModel->index(0, 0), Qt::DisplayRole, selectedName, 1, Qt::MatchExactly);
    if (!again.isEmpty()) ListView1->setCurrentIndex(again.first());
  }
  const bool scanning = FScan != nullptr;
  // True when the list holds only as many entries as there are built-in kinds, that is when no
  // Winamp DSP or VST entry was found.
  const bool noPlugins = L->Count() == BuiltInKinds().size();
  const bool vstAllowed = PluginsSystemIni().AllowVstPlugins;
  // At most one hint applies: switched off with no plug-ins gives the off hint, switched on after
  // a finished scan with none found gives the folder hint, and a cancelled scan gives its hint
  // whatever was found.
  lbVstOffHint->setVisible(noPlugins && !vstAllowed);
  lbNoPluginsHint->setVisible(noPlugins && vstAllowed && !scanning && !FScanCancelled);
  lbScanCancelledHint->setVisible(vstAllowed && FScanCancelled);
  FScanRow->setVisible(scanning);
  if (scanning) ShowScanProgress();
  FitWidthToNames();
}

void TDSPListFrm::ShowScanProgress() {
  const TVSTPluginScan::TProgress progress = FScan->Progress();
  const int total = static_cast<int>(progress.Total);
  pbVstScan->setRange(0, total);  // 0 to 0 while the folder is searched: busy
  // With 10 plug-ins found and 3 scanned the bar stands at 3 of 10 and the label reads "Scanning
  // VST plug-ins: 3 of 10".
  pbVstScan->setValue(static_cast<int>(progress.Done));
  lbVstScan->setText(
      total == 0 ? QStringLiteral("Scanning VST plug-ins...")
                 : QStringLiteral("Scanning VST plug-ins: %1 of %2").arg(progress.Done).arg(total));
}

void TDSPListFrm::ScanTimerTick() {
  // The timer runs only while FScan is set: RefreshList stops it when there is no scan and
  // ScanEnded stops it before dropping the scan.
  if (FScan->Finished()) {
    ScanEnded();
  } else {
    ShowScanProgress();
  }
}

void TDSPListFrm::CancelScanClick() {
  // The scan is ended at once rather than at the next tick, so its partial list is shown
  // immediately.
  FScan->Cancel();
  ScanEnded();
}

void TDSPListFrm::ScanEnded() {
  FScanTimer->stop();
  // The list and the cancelled mark are taken before the reset below destroys the scan.
  SetVSTPluginList(FScan->TakeList());
  FScanCancelled = FScan->Cancelled();
  FScan.reset();
  ShowList();
}

void TDSPListFrm::FitWidthToNames() {
  // The width the names need: the widest row, both frame edges, and a vertical scroll bar's width.
  const int names = ListView1->sizeHintForColumn(0) + 2 * ListView1->frameWidth() +
                    ListView1->verticalScrollBar()->sizeHint().width();
  // The rest of the dialog around the list is kept: a 312 pixel dialog with a 290 pixel list and
  // 400 pixels of names wants 422 pixels.
  const int wanted = width() - ListView1->width() + names;
  const int limit = screen()->availableGeometry().width();
  // The dialog only grows here, never shrinks, and is capped at the screen's available width.
  if (wanted <= width()) return;
  resize(std::min(wanted, limit), height());
  CenterOnMainWindow(this);
}

void TDSPListFrm::AskBeforeTurningVSTOff(bool& allowChange) {
  if (!chVstplugins->isChecked()) return;  // ticking asks nothing
  // The change is allowed only when the user answers OK; Cancel keeps VST plug-ins on.
  allowChange = MyMessageBox(LangText(kDSPAddSection, "TurnOffVst.Text",
                                      "All VST plugins will be stopped. Are you sure?"),
                             LangText(kDSPAddSection, "TurnOffVst.Caption", "Turn off VST plugins"),
                             MB_ICONWARNING | MB_OKCANCEL) == IDOK;
}

void TDSPListFrm::VSTSwitchChanged(bool allowed) {
  if (!Init) return;
  TSystemIni& ini = PluginsSystemIni();
  ini.AllowVstPlugins = allowed;
  // The recorder reads the switches from the file when it starts: they go there at once.
  ini.Save(PluginsDataFolder());
  // Switching on starts a scan through RefreshList, switching off drops any running one.
  RefreshList();
  if (allowed) StartVSTItemsOfEveryManager();
}

void TDSPListFrm::Button3Click() {
  TSystemIni& ini = PluginsSystemIni();
  // The folder text is taken before the folders dialog can change it, so the two can be compared
  // afterwards.
  const std::string remembered = VSTFolderText(ini.VSTFolder);
  TPluginFoldersFrm folders(this);
  if (folders.exec() != QDialog::Accepted) return;
  // The comparison ignores case, so a folder changed only in case is not scanned again.
  if (SameTextIgnoringCase(remembered, VSTFolderText(ini.VSTFolder))) return;
  // The running scan and the known VST list are both dropped, so RefreshList starts a fresh scan
  // of the new folder.
  FScan.reset();
  DiscardVSTPluginList();
  RefreshList();
  StartVSTItemsOfEveryManager();
}

void TDSPListFrm::Button4Click() {
  // Dropping the scan first makes RefreshList start a new one even while a scan is running.
  FScan.reset();
  ForgetVSTPluginList();
  RefreshList();
}

void TDSPListFrm::Button1Click() {
  const QModelIndexList selected = ListView1->selectionModel()->selectedRows();
  // The row equals the item's position in L, because the model shows L's items in order; the
  // pointer stays valid only until ShowList replaces L.
  SelectedDSP =
      selected.isEmpty() ? nullptr : &L->Items(static_cast<size_t>(selected.first().row()));
  accept();
}

}  // namespace linkdesk
