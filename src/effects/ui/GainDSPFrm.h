#pragma once
// TGainDSPFrm: the settings window of a built-in gain item: one labelled bar, -30 ... 30 dB. An
// item with exactly one Params line shows it, any other item 0. Once the window is filled
// (InitFinished) every change of the bar makes Params that one value and updates the running
// effect. "Reset" sets the bar to 0 dB. "OK" and Esc close.
//
// Opened and closed through BuiltInEffectWindows.h; the window deletes itself when closed.
// UI thread only. The item must outlive the window.

#include <QPushButton>

#include "effects/ui/EffectWindow.h"
#include "effects/ui/LBar.h"

namespace linkdesk {

class TDSPItemC;

class TGainDSPFrm : public TEffectWindow {
  Q_OBJECT

 public:
  explicit TGainDSPFrm(TDSPItemC& item, QWidget* parent = nullptr);

 protected:
  void FormShow() override;

 private:
  void cpGainValueChange();
  void btResetClick();

  static constexpr float kGainResetValue = 0.0f;

  TLBar* cpGain;
  QPushButton* btReset;
  QPushButton* btOK;
};

}  // namespace linkdesk
