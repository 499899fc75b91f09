/*
 * Builds the gain window's bar and buttons. FormShow loads the item's value before setting
 * InitFinished; after that, each bar change replaces Params with that single value.
 */
#include "effects/ui/GainDSPFrm.h"

#include "effects/chain/DSPItem.h"
#include "effects/presets/BuiltInParams.h"
#include "effects/ui/EffectBars.h"
#include "effects/ui/EffectWindowPlacement.h"

namespace linkdesk {

TGainDSPFrm::TGainDSPFrm(TDSPItemC& item, QWidget* parent) : TEffectWindow(item, parent) {
  setObjectName("GainDSPFrm");
  setWindowTitle("Gain");
  setFixedSize(353, 66);
  cpGain = AddEffectBar(this, {"cpGain", "Gain", -30, 30, 0, "dB"}, 6);
  cpGain->OnValueChange = [this](TLBar&) { cpGainValueChange(); };
  btReset = AddButton("btReset", "Reset", {8, 36, 75, 25}, [this] { btResetClick(); });
  btOK = AddButton("btOK", "OK", {270, 36, 75, 25}, [this] { close(); });
}

// SetValue makes the bar report through cpGainValueChange, so Reset also rewrites Params and the
// running effect once the window is filled.
void TGainDSPFrm::btResetClick() { cpGain->SetValue(kGainResetValue); }

void TGainDSPFrm::FormShow() {
  CenterOnMainWindow(this);
  cpGain->SetValue(ReadGainParam(D.Params));
  InitFinished = true;
}

void TGainDSPFrm::cpGainValueChange() {
  if (!InitFinished) return;
  const float value = cpGain->Value();
  D.Params = ParamsFromValues({&value, 1});
  UpdateRunningEffect();
}

}  // namespace linkdesk
