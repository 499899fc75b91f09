#pragma once
// TMicDSPFrm: the microphone effects window ("DSP"). It holds the manager of the microphone chain
// ("Mic", working on the player configuration's MicDSPList, on no audio channel) and the chain
// frame showing it. The chain's switched-on items run from the moment the window is created, so
// that their editors open. Every close saves the player configuration, which stores the chain;
// closing only hides the window, which lives until the program ends.
//
// UI thread only. The configurations must outlive the window. Needs InitPlugins.

#include <QDialog>
#include <memory>
#include <string>

class QPushButton;
class QWidget;

namespace linkdesk {

class TDSPManager;
class TDSPManagerFr;
class TPlayerIni;
class TSystemIni;

class TMicDSPFrm : public QDialog {
  Q_OBJECT

 public:
  // dataFolder (trailing "/") is where player.ini is saved. VST parameters are shown as text
  // only in screen-reader mode with the VST text view chosen.
  TMicDSPFrm(TPlayerIni& playerIni, const TSystemIni& systemIni, std::string dataFolder);
  // Detaches the frame from the manager, then releases both; stops no effect.
  ~TMicDSPFrm() override;

  TDSPManager& DSPManager() const { return *FDSPManager; }
  TDSPManagerFr& DSPManagerFr() const { return *FDSPManagerFr; }

  // Captures the running VST plug-ins' parameters and saves the player configuration.
  void SaveChain();
  // Saves the chain, then closes.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TPlayerIni& FPlayerIni;
  const std::string FDataFolder;
  std::unique_ptr<TDSPManager> FDSPManager;
  QWidget* Panel1 = nullptr;
  TDSPManagerFr* FDSPManagerFr = nullptr;
  QPushButton* Button1 = nullptr;
};

}  // namespace linkdesk
