#pragma once
// TCompressorDSPFrm: the settings window of a built-in compressor item: five labelled bars (gain,
// threshold, ratio, attack, release). An item with exactly five Params lines shows them; any
// other item shows the reset values without touching its Params. Once the window is filled
// (InitFinished) every change of a bar rewrites all five lines and updates the running effect.
// "Reset" sets gain 4, threshold -16, ratio 5, attack 10, release 200; "Preset" loads, saves and
// deletes presets of the data folder's compressor preset folder; "OK" and Esc close.
//
// Opened and closed through BuiltInEffectWindows.h; the window deletes itself when closed.
// UI thread only. Needs InitPlugins. The item must outlive the window.

#include <QPushButton>
#include <array>

#include "effects/presets/BuiltInParams.h"
#include "effects/ui/EffectWindow.h"
#include "effects/ui/LBar.h"
#include "effects/ui/PresetButton.h"

namespace linkdesk {

class TDSPItemC;

class TCompressorDSPFrm : public TEffectWindow {
  Q_OBJECT

 public:
  explicit TCompressorDSPFrm(TDSPItemC& item, QWidget* parent = nullptr);

 protected:
  void FormShow() override;
  void FormClose() override;

 private:
  void SetBars(const TCompressorValues& values);
  void BarValueChange();
  void btResetClick();
  void LoadPreset(const std::string& fileName);
  void SavePreset();

  TLBar* cpGain;
  TLBar* cpThres;
  TLBar* cpRatio;
  TLBar* cpAttack;
  TLBar* cpRelease;
  std::array<TLBar*, kCompressorValues> FBars;
  QPushButton* btReset;
  TPresetButton* btPreset;
  QPushButton* btOK;
};

}  // namespace linkdesk
