#include "effects/ui/DSPListFrm.h"

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <string>

#include "config/SystemIni.h"
#include "effects/chain/PluginLists.h"
#include "effects/plugins/PluginFiles.h"
#include "effects/plugins/PluginSetup.h"
#include "effects/ui/DKConfirmCheckBox.h"
#include "effects/ui/EffectWindowPlacement.h"
#include "effects/ui/PluginFoldersFrm.h"
#include "util/MessageBox.h"
#include "util/text/NameCompare.h"

namespace linkdesk {

// The rows of ListView1, supplied on demand from the dialog's list: each the item's DispName.
class TDSPListModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  void SetList(const TDSPItemsC* list) {
    beginResetModel();
    list_ = list;
    endResetModel();
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() || list_ == nullptr ? 0 : static_cast<int>(list_->Count());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || list_ == nullptr || !index.isValid()) return {};
    return QString::fromStdString(list_->Items(static_cast<size_t>(index.row())).DispName);
  }

 private:
  const TDSPItemsC* list_ = nullptr;
};

namespace {

constexpr int kClientWidth = 312;
constexpr int kClientHeight = 352;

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

  Label45 = new TDKConfirmCheckBox(QStringLiteral("Winamp DSP plug-ins"), this);
  Label45->setObjectName(QStringLiteral("Label45"));
  chVstplugins = new TDKConfirmCheckBox(QStringLiteral("VST plug-ins"), this);
  chVstplugins->setObjectName(QStringLiteral("chVstplugins"));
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

  Label45->OnBeforeChange = [this](TDKConfirmCheckBox& sender, bool& allowChange) {
    AskBeforeTurningOff(sender, allowChange);
  };
  chVstplugins->OnBeforeChange = Label45->OnBeforeChange;
  connect(Label45, &QCheckBox::toggled, this,
          [this](bool allowed) { PluginSwitchChanged(true, allowed); });
  connect(chVstplugins, &QCheckBox::toggled, this,
          [this](bool allowed) { PluginSwitchChanged(false, allowed); });
  connect(Button3, &QPushButton::clicked, this, &TDSPListFrm::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TDSPListFrm::RefreshList);
  connect(Button1, &QPushButton::clicked, this, &TDSPListFrm::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

TDSPListFrm::~TDSPListFrm() { FModel->SetList(nullptr); }

void TDSPListFrm::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TDSPListFrm::FormShow() {
  CenterOnMainWindow(this);
  if (const TCaptionsProc& captions = PluginsCaptionsProc())
    captions(static_cast<QWidget*>(this), "DSPAdd.Captions", 0);
  const TSystemIni& ini = PluginsSystemIni();
  Label45->setChecked(ini.AllowWinampPlugins);
  chVstplugins->setChecked(ini.AllowVstPlugins);
  Init = true;
  RefreshList();
}

void TDSPListFrm::RefreshList() {
  FModel->SetList(nullptr);
  L = GetAvailableDSPs();
  FModel->SetList(L.get());
}

void TDSPListFrm::AskBeforeTurningOff(TDKConfirmCheckBox& sender, bool& allowChange) {
  if (!sender.isChecked()) return;  // ticking asks nothing
  const bool winamp = &sender == Label45;
  const std::string caption = winamp ? "Turn off Winamp plugins" : "Turn off VST plugins";
  const std::string text = winamp ? "All Winamp DSP plugins will be stopped. Are you sure?"
                                  : "All VST plugins will be stopped. Are you sure?";
  allowChange = MyMessageBox(text, caption, MB_ICONWARNING | MB_OKCANCEL) == IDOK;
}

void TDSPListFrm::PluginSwitchChanged(bool winamp, bool allowed) {
  if (!Init) return;
  TSystemIni& ini = PluginsSystemIni();
  (winamp ? ini.AllowWinampPlugins : ini.AllowVstPlugins) = allowed;
  // The recorder reads the switches from the file when it starts: they go there at once.
  ini.Save(PluginsDataFolder());
  RefreshList();
  if (!winamp && allowed) StartVSTItemsOfEveryManager();
}

void TDSPListFrm::Button3Click() {
  TSystemIni& ini = PluginsSystemIni();
  const std::string remembered = VSTFolderText(ini.VSTFolder);
  TPluginFoldersFrm folders(this);
  if (folders.exec() != QDialog::Accepted) return;
  if (SameTextIgnoringCase(remembered, VSTFolderText(ini.VSTFolder))) return;
  DiscardVSTPluginList();
  RefreshList();
  StartVSTItemsOfEveryManager();
}

void TDSPListFrm::Button1Click() {
  const QModelIndexList selected = ListView1->selectionModel()->selectedRows();
  SelectedDSP =
      selected.isEmpty() ? nullptr : &L->Items(static_cast<size_t>(selected.first().row()));
  accept();
}

}  // namespace linkdesk
