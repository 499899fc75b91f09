/*
 * Builds and drives the equaliser window. The constructor lays out a gain label, slider and
 * frequency label per band, plus the buttons. FormShow fills the window once, and each slider move
 * then rewrites Params from all bands in use. Sliders hold negated gains because an inverted
 * vertical slider's top is its minimum. Presets and Reset act on the sliders, so their changes
 * reach Params through TrackBarChange.
 */
#include "effects/ui/EqDSPFrm.h"

#include <algorithm>
#include <vector>

#include "config/SystemIni.h"
#include "effects/chain/DSPItem.h"
#include "effects/plugins/PluginSetup.h"
#include "effects/presets/EffectWindowText.h"
#include "effects/presets/PresetFiles.h"
#include "effects/presets/PresetSave.h"
#include "effects/ui/DSPEqBandsFrm.h"
#include "effects/ui/EffectWindowPlacement.h"
#include "effects/ui/PresetNameDialog.h"
#include "util/text/TextHelpers.h"

namespace linkdesk {

namespace {

constexpr int kBandLeft = 20;
constexpr int kBandPitch = 26;
constexpr int kBandSliderWidth = 20;

}  // namespace

TEqDSPFrm::TEqDSPFrm(TDSPItemC& item, QWidget* parent)
    : TEffectWindow(item, parent), FSystemIni(PluginsSystemIni()) {
  setObjectName("EqDSPFrm");
  setWindowTitle("Equalizer");
  setFixedSize(348, 193);
  for (size_t i = 0; i < kEqBands; ++i) {
    const int left = kBandLeft + static_cast<int>(i) * kBandPitch;
    leq[i] = new QLabel("0", this);
    leq[i]->setObjectName(QString("leq%1").arg(i));
    leq[i]->setAlignment(Qt::AlignCenter);
    leq[i]->setGeometry(left - 4, 8, 28, 15);
    TrackBar[i] = new TDKTrackBar(Qt::Vertical, this);
    TrackBar[i]->setObjectName(QString("TrackBar%1").arg(i));
    TrackBar[i]->setGeometry(left, 26, kBandSliderWidth, 90);
    TrackBar[i]->setTickPosition(QSlider::NoTicks);
    TrackBar[i]->setPageStep(1);
    // A vertical slider's top is its minimum; the gain rises with the slider.
    TrackBar[i]->setInvertedAppearance(true);
    TrackBar[i]->setInvertedControls(true);
    TrackBar[i]->OnGetAccessibleValue = [](TDKTrackBar& sender, QString& value) {
      value = QString::number(-sender.value());
    };
    connect(TrackBar[i], &QSlider::valueChanged, this,
            [this, band = static_cast<int>(i)] { TrackBarChange(band); });
    l_eq[i] = new QLabel("---", this);
    l_eq[i]->setObjectName(QString("l_eq%1").arg(i));
    l_eq[i]->setAlignment(Qt::AlignCenter);
    l_eq[i]->setGeometry(left - 4, 120, 28, 15);
  }
  SpeedButton2 =
      AddButton("SpeedButton2", "Reset", {8, 158, 75, 25}, [this] { SpeedButton2Click(); });
  btPreset = new TPresetButton(this);
  btPreset->setGeometry(88, 158, 80, 25);
  SpeedButton1 =
      AddButton("SpeedButton1", "Bands", {173, 158, 75, 25}, [this] { SpeedButton1Click(); });
  Button1 = AddButton("Button1", "OK", {265, 158, 75, 25}, [this] { close(); });
}

// BandsNum comes from the configuration and may be out of range; clamping keeps every band loop
// inside the fixed arrays, so a BandsNum of -3 gives 0 bands.
int TEqDSPFrm::BandsInUse() const {
  return std::clamp(FSystemIni.BandsNum, 0, static_cast<int>(kEqBands));
}

void TEqDSPFrm::FormShow() {
  CenterOnMainWindow(this);
  LayoutBands();
  LoadBandsFromItem();
  // InitFinished is set only after the sliders hold the item's gains, so loading them neither
  // writes Params back nor touches the running effect.
  InitFinished = true;
  btPreset->CreatePresetManager(
      GetEqPresetFolder(PluginsDataFolder()), "eqp",
      [this](const std::string& fileName) { LoadPreset(fileName); }, [this] { SavePreset(); });
}

void TEqDSPFrm::LayoutBands() {
  const int bands = BandsInUse();
  // The bands in use are centred, so that fewer bands leave no empty column on one side.
  const int first = (width() - ((bands - 1) * kBandPitch + kBandSliderWidth)) / 2;
  for (size_t i = 0; i < kEqBands; ++i) {
    const bool used = static_cast<int>(i) < bands;
    if (used && i < FSystemIni.EQBands.Count()) {
      l_eq[i]->setText(
          QString::fromStdString(FormatBandFrequency(FSystemIni.EQBands.Items(i).CenterFreq)));
    }
    // With the fixed 348-pixel width and all twelve bands, first is (348 - 306) / 2 = 21; with ten
    // bands it is 47. Unused bands are moved too, but hidden.
    const int left = first + static_cast<int>(i) * kBandPitch;
    leq[i]->move(left - 4, leq[i]->y());
    l_eq[i]->move(left - 4, l_eq[i]->y());
    TrackBar[i]->move(left, TrackBar[i]->y());
    leq[i]->setVisible(used);
    l_eq[i]->setVisible(used);
    TrackBar[i]->setVisible(used);
    // The range is set again at every layout, so an EQRange changed in the Bands dialog takes
    // effect; Qt clamps current positions into the new range.
    TrackBar[i]->setRange(-FSystemIni.EQRange, FSystemIni.EQRange);
    // A band out of use has no name, so that nothing announces it.
    TrackBar[i]->SetAccessibleName(used ? l_eq[i]->text() + " hertz" : QString());
  }
}

void TEqDSPFrm::LoadBandsFromItem() {
  const TEqBandGains gains = ReadEqGains(D.Params, FSystemIni.EQRange);
  // Only bands in use are loaded; the others keep their positions. Each change fires
  // TrackBarChange, which only updates the labels while InitFinished is false.
  for (int i = 0; i < BandsInUse(); ++i) TrackBar[i]->setValue(-gains[i]);
  UpdateGainLabel(0);
}

void TEqDSPFrm::UpdateGainLabel(int band) {
  leq[band]->setText(QString::fromStdString(EqGainLabel(TrackBar[band]->value())));
}

void TEqDSPFrm::TrackBarChange(int band) {
  UpdateGainLabel(band);
  if (!InitFinished) return;
  std::vector<int32_t> gains;
  // Params gets one entry per band in use, in band order, with the sign turned back into gain;
  // hidden bands are left out.
  for (int i = 0; i < BandsInUse(); ++i) gains.push_back(-TrackBar[i]->value());
  D.Params = EqParamsFromGains(gains);
  UpdateRunningEffect();
}

void TEqDSPFrm::SpeedButton2Click() {
  for (int i = 0; i < BandsInUse(); ++i) TrackBar[i]->setValue(0);
  UpdateRunningEffect();
}

void TEqDSPFrm::SpeedButton1Click() {
  TDSPEqBandsFrm dialog(FSystemIni, this);
  // Only an accepted dialog lays the bands out again, picking up a new count, range or frequencies
  // from FSystemIni.
  if (dialog.exec() == QDialog::Accepted) LayoutBands();
}

void TEqDSPFrm::LoadPreset(const std::string& fileName) {
  const std::string name = TitleFromFileName(fileName, false);
  const std::optional<TEqPresetGains> gains = LoadEqPreset(PluginsDataFolder(), name);
  if (!gains) return;
  for (int i = 0; i < BandsInUse(); ++i)
    TrackBar[i]->setValue(-ClampEqGain((*gains)[i], FSystemIni.EQRange));
  // A missing or unreadable preset returns above, leaving the sliders and PresetName unchanged.
  D.PresetName = name;
}

void TEqDSPFrm::SavePreset() {
  if (TPresetManager* presets = btPreset->PresetManager()) {
    SaveEqPreset(D, *presets, AskPresetName(this));
  }
}

void TEqDSPFrm::FormClose() { btPreset->ReleasePresetManager(); }

}  // namespace linkdesk
