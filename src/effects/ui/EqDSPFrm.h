#pragma once
// TEqDSPFrm: the settings window of a built-in equaliser item. Twelve vertical band sliders,
// those below the system configuration's BandsNum visible, running from -EQRange (top) to
// +EQRange; a slider's gain is its negated position. Moving a slider, once the window is filled
// (InitFinished), rewrites the item's Params as one gain per band in use and updates the running
// effect. "Reset" puts the bands in use to 0, "Bands" edits the band layout, "Preset" loads,
// saves and deletes presets of the data folder's equaliser preset folder, "OK" and Esc close.
//
// Opened and closed through BuiltInEffectWindows.h; the window deletes itself when closed.
// UI thread only. Needs InitPlugins. The item must outlive the window.

#include <QLabel>
#include <QPushButton>
#include <array>

#include "effects/presets/BuiltInParams.h"
#include "effects/ui/DKTrackBar.h"
#include "effects/ui/EffectWindow.h"
#include "effects/ui/PresetButton.h"

namespace linkdesk {

class TDSPItemC;
class TSystemIni;

class TEqDSPFrm : public TEffectWindow {
  Q_OBJECT

 public:
  TEqDSPFrm(TDSPItemC& item, QWidget* parent = nullptr);

  void LayoutBands();
  void LoadBandsFromItem();

 protected:
  void FormShow() override;
  void FormClose() override;

 private:
  void TrackBarChange(int band);
  void SpeedButton2Click();
  void SpeedButton1Click();
  void LoadPreset(const std::string& fileName);
  void SavePreset();
  void UpdateGainLabel(int band);
  int BandsInUse() const;

  TSystemIni& FSystemIni;

  std::array<TDKTrackBar*, kEqBands> TrackBar;
  std::array<QLabel*, kEqBands> leq;
  std::array<QLabel*, kEqBands> l_eq;
  QPushButton* SpeedButton2;
  TPresetButton* btPreset;
  QPushButton* SpeedButton1;
  QPushButton* Button1;
};

}  // namespace linkdesk
