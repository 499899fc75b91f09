/*
 * Builds the equaliser band-layout dialog from widgets at fixed positions and moves the values
 * between them and the system configuration. The constructor lays out the count, range and
 * bandwidth boxes and one centre-frequency box per band. Every showing refills them from
 * TSystemIni with the count and range boxes' signals blocked, so all band boxes start enabled.
 * Only a later change of the count or range enables just the boxes below the count. OK copies
 * every box back, growing the band list first, then accepts.
 */
#include "effects/ui/DSPEqBandsFrm.h"

#include <QLabel>
#include <QPushButton>

#include "config/SystemIni.h"

namespace linkdesk {

namespace {

QLabel* AddLabel(const QString& text, const QRect& place, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(place);
  return label;
}

// The box is named for screen readers; its label is its buddy.
void NameBox(QLabel* label, QAbstractSpinBox* box, const QString& name) {
  label->setBuddy(box);
  box->setAccessibleName(name);
}

}  // namespace

TDSPEqBandsFrm::TDSPEqBandsFrm(TSystemIni& systemIni, QWidget* parent)
    : QDialog(parent), FSystemIni(systemIni) {
  setObjectName("DSPEqBandsFrm");
  setWindowTitle("EQ Bands");
  setFixedSize(428, 280);

  // The count may be zero, which leaves every band box disabled once UpdateBandBoxes has run.
  QLabel* bandsLabel = AddLabel("Bands (0-12):", QRect(16, 16, 130, 21), this);
  uBandsNum = new QSpinBox(this);
  NameBox(bandsLabel, uBandsNum, "Bands");
  uBandsNum->setObjectName("uBandsNum");
  uBandsNum->setRange(0, static_cast<int>(kEqBands));
  uBandsNum->setGeometry(150, 16, 60, 22);

  QLabel* rangeLabel = AddLabel("Range (dB)", QRect(230, 16, 110, 21), this);
  uRange = new QSpinBox(this);
  NameBox(rangeLabel, uRange, "Range in decibels");
  uRange->setObjectName("uRange");
  uRange->setRange(0, 20);
  uRange->setGeometry(345, 16, 60, 22);

  QLabel* bandwidthLabel = AddLabel("Bandwidth (0.1-6):", QRect(16, 48, 130, 21), this);
  uBandwidth = new QDoubleSpinBox(this);
  NameBox(bandwidthLabel, uBandwidth, "Bandwidth in octaves");
  uBandwidth->setObjectName("uBandwidth");
  uBandwidth->setRange(0.1, 6);
  uBandwidth->setSingleStep(0.1);
  uBandwidth->setDecimals(1);
  uBandwidth->setGeometry(150, 48, 60, 22);
  AddLabel("octaves", QRect(216, 48, 80, 21), this);

  AddLabel("Center frequency (1-25000Hz)", QRect(16, 84, 300, 21), this);
  for (size_t i = 0; i < kEqBands; ++i) {
    // Bands fill a grid four rows high, one column of 136 pixels per four bands: band index 5
    // gives column 1, row 1, so its label sits at left 152, top 140 and its box at left 210.
    const int column = static_cast<int>(i) / 4;
    const int row = static_cast<int>(i) % 4;
    const int left = 16 + column * 136;
    const int top = 110 + row * 30;
    QLabel* bandLabel = AddLabel(QString("Band %1:").arg(i + 1), QRect(left, top, 56, 22), this);
    uBand[i] = new QSpinBox(this);
    NameBox(bandLabel, uBand[i], QString("Band %1 center frequency in hertz").arg(i + 1));
    // Object names count from zero ("uBand0") while the labels and accessible names count from one
    // ("Band 1").
    uBand[i]->setObjectName(QString("uBand%1").arg(i));
    uBand[i]->setRange(1, 25000);
    uBand[i]->setGeometry(left + 58, top, 70, 22);
  }

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("Button1");
  ok->setDefault(true);
  ok->setGeometry(258, 244, 75, 25);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("Button2");
  cancel->setGeometry(340, 244, 75, 25);
  connect(ok, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // A change of the range re-applies the count's enabling too, so a box enabled at showing follows
  // the count after either change.
  connect(uBandsNum, &QSpinBox::valueChanged, this, [this] { UpdateBandBoxes(); });
  connect(uRange, &QSpinBox::valueChanged, this, [this] { UpdateBandBoxes(); });
}

void TDSPEqBandsFrm::showEvent(QShowEvent* event) {
  // The boxes are filled before the base class shows the dialog, so edits dropped with Cancel are
  // replaced by the stored values at the next showing.
  FormShow();
  QDialog::showEvent(event);
}

void TDSPEqBandsFrm::FormShow() {
  // Filling the boxes must not act as the user's change of the count.
  const QSignalBlocker blockBands(uBandsNum);
  const QSignalBlocker blockRange(uRange);
  uBandsNum->setValue(FSystemIni.BandsNum);
  // Every band box is enabled here whatever the count, because the blocked signals keep
  // UpdateBandBoxes from running.
  for (QSpinBox* box : uBand) box->setEnabled(true);
  uBandwidth->setValue(FSystemIni.Bandwidth);
  // Bounded by both the boxes and the stored bands: boxes beyond a shorter stored list keep
  // whatever they showed before, at first the range's minimum of 1.
  for (size_t i = 0; i < kEqBands && i < FSystemIni.EQBands.Count(); ++i) {
    uBand[i]->setValue(FSystemIni.EQBands.Items(i).CenterFreq);
  }
  uRange->setValue(FSystemIni.EQRange);
}

void TDSPEqBandsFrm::UpdateBandBoxes() {
  for (size_t i = 0; i < kEqBands; ++i) {
    // Box i is enabled while i is below the count: a count of 5 enables boxes 0 to 4 and disables
    // the rest.
    uBand[i]->setEnabled(static_cast<int>(i) < uBandsNum->value());
  }
}

void TDSPEqBandsFrm::Button1Click() {
  FSystemIni.BandsNum = uBandsNum->value();
  FSystemIni.Bandwidth = static_cast<float>(uBandwidth->value());
  while (FSystemIni.EQBands.Count() < kEqBands) FSystemIni.EQBands.Add();
  for (size_t i = 0; i < kEqBands; ++i) {
    // All boxes are written, including the disabled ones above the count.
    FSystemIni.EQBands.Items(i).CenterFreq = uBand[i]->value();
  }
  FSystemIni.EQRange = uRange->value();
  accept();
}

}  // namespace linkdesk
