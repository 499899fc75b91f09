#pragma once
// TDSPEqBandsFrm: the modal dialog of the equaliser's band layout (number of bands, gain range,
// bandwidth, twelve centre frequencies). It shows the system configuration's layout; "OK"
// writes the layout back into it (it is saved with the system configuration), "Cancel" and Esc
// change nothing. A band's box is enabled while its band is below the shown band count, once
// the user changed the count or the range.
//
// UI thread only. The system configuration must outlive the dialog.

#include <QDialog>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <array>

#include "effects/presets/BuiltInParams.h"

namespace linkdesk {

class TSystemIni;

class TDSPEqBandsFrm : public QDialog {
  Q_OBJECT

 public:
  explicit TDSPEqBandsFrm(TSystemIni& systemIni, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void UpdateBandBoxes();
  void Button1Click();

  TSystemIni& FSystemIni;

  QSpinBox* uBandsNum;
  QSpinBox* uRange;
  QDoubleSpinBox* uBandwidth;
  std::array<QSpinBox*, kEqBands> uBand;
};

}  // namespace linkdesk
