/*
 * Builds the microphone effects dialog: a panel holding the chain frame above an OK button, with a
 * manager pointed straight at the player configuration's MicDSPList. The constructor binds the
 * frame to the manager and then starts the chain's effects. Every close passes through done, which
 * captures VST parameters and saves the configuration before QDialog closes. The destructor
 * unhooks in reverse order: parameter windows are taken out of the window, the frame is detached,
 * the manager is released, and the frame is deleted last.
 */
#include "effects/ui/MicDSPFrm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

#include "config/PlayerIni.h"
#include "config/SystemIni.h"
#include "effects/chain/DSPManager.h"
#include "effects/plugins/LangText.h"
#include "effects/ui/CaptionsProc.h"
#include "effects/ui/DSPManagerFr.h"
#include "effects/ui/EffectWindowPlacement.h"
#include "effects/ui/FrmVSTParam.h"

namespace linkdesk {
namespace {

constexpr int kClientWidth = 268;
constexpr int kClientHeight = 250;

}  // namespace

TMicDSPFrm::TMicDSPFrm(TPlayerIni& playerIni, const TSystemIni& systemIni, std::string dataFolder)
    : FPlayerIni(playerIni),
      FDataFolder(std::move(dataFolder)),
      FDSPManager(std::make_unique<TDSPManager>("Mic")) {
  setWindowTitle(QStringLiteral("DSP"));
  // The manager edits the configuration's own list, so SaveChain writes whatever the chain holds
  // at that moment.
  FDSPManager->DSPList = &playerIni.MicDSPList;

  auto* layout = new QVBoxLayout(this);
  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  FDSPManagerFr = new TDSPManagerFr(Panel1);
  FDSPManagerFr->setObjectName(QStringLiteral("MicDSPManagerFrame"));
  panelLayout->addWidget(FDSPManagerFr);
  layout->addWidget(Panel1, 1);

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  layout->addLayout(buttons);
  resize(kClientWidth, kClientHeight);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  // The text view needs both flags; screen-reader mode alone keeps the normal editors.
  FDSPManagerFr->SetVSTUseTextUI(systemIni.ScreenReaderMode && systemIni.ScreenReaderVSTTextUI);
  FDSPManagerFr->SetDSPManager(FDSPManager.get());
  FDSPManager->StartAllDSPs();
}

TMicDSPFrm::~TMicDSPFrm() {
  // The parameter windows opened from here belong to their chain items, which outlive this window.
  for (TFrmVSTParam* parameters : findChildren<TFrmVSTParam*>(Qt::FindDirectChildrenOnly))
    parameters->setParent(nullptr, Qt::Window);
  // Cleared before the manager goes, so the frame never holds a pointer to a released manager
  // while it is torn down.
  FDSPManagerFr->SetDSPManager(nullptr);
  FDSPManager.reset();
  // Deleted here, while the window's members still exist, rather than later among Qt's children;
  // exchange leaves the member null.
  delete std::exchange(FDSPManagerFr, nullptr);
}

void TMicDSPFrm::showEvent(QShowEvent* event) {
  // Spontaneous shows come from the window system, such as a restore, so centring and captions are
  // applied only when the program shows the window.
  if (!event->spontaneous()) {
    CenterOnMainWindow(this);
    CaptionsProc(static_cast<QWidget*>(this), kMicDSPSection, 0);
  }
  QDialog::showEvent(event);
}

void TMicDSPFrm::SaveChain() {
  FDSPManager->SaveAllVSTParams();
  FPlayerIni.Save(FDataFolder);
}

// accept and reject both end here, so OK, Escape and the close box all save.
void TMicDSPFrm::done(int result) {
  SaveChain();
  QDialog::done(result);
}

}  // namespace linkdesk
