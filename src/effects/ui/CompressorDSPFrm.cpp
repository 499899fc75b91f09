/*
 * Builds the compressor window's five bars from a table, keeps the item's Params in step with them
 * and connects the preset button to the shared preset loading and saving. FormShow fills the bars
 * from Params or from the reset values before it sets InitFinished, so bar changes during filling
 * leave Params alone. After that, each bar change rewrites Params through BarValueChange.
 */
#include "effects/ui/CompressorDSPFrm.h"

#include <QLocale>

#include "effects/chain/DSPItem.h"
#include "effects/plugins/PluginSetup.h"
#include "effects/presets/EffectWindowText.h"
#include "effects/presets/PresetFiles.h"
#include "effects/presets/PresetSave.h"
#include "effects/ui/EffectBars.h"
#include "effects/ui/EffectWindowPlacement.h"
#include "effects/ui/PresetNameDialog.h"
#include "util/text/TextHelpers.h"

namespace linkdesk {

namespace {

// In the order of the Params lines.
constexpr TLBarSetup kBars[kCompressorValues] = {
    {"cpGain", "Gain", -30, 30, 0, "dB"},       {"cpThres", "Threshold", -30, 0, 0, "dB"},
    {"cpRatio", "Ratio", 1, 20, 1, ""},         {"cpAttack", "Attack", 1, 1000, 0, "ms"},
    {"cpRelease", "Release", 1, 2000, 0, "ms"},
};

}  // namespace

TCompressorDSPFrm::TCompressorDSPFrm(TDSPItemC& item, QWidget* parent)
    : TEffectWindow(item, parent) {
  setObjectName("CompressorDSPFrm");
  setWindowTitle("Compressor");
  setFixedSize(353, 187);
  for (size_t i = 0; i < kCompressorValues; ++i) {
    // Rows are 28 pixels apart starting at y 8, which gives 8, 36, 64, 92 and 120.
    FBars[i] = AddEffectBar(this, kBars[i], 8 + static_cast<int>(i) * 28);
    FBars[i]->OnValueChange = [this](TLBar&) { BarValueChange(); };
  }
  cpGain = FBars[0];
  cpThres = FBars[1];
  cpRatio = FBars[2];
  cpAttack = FBars[3];
  cpRelease = FBars[4];
  // Screen readers hear the ratio itself, not the position behind it.
  cpRatio->OnGetAccessibleValue = [](TDKTrackBar& sender, QString& value) {
    // The ratio bar's position is ten times the ratio: position 50 is read as 5.0, or 5,0 where
    // the locale's decimal point is a comma.
    value = QString::fromStdString(
        FormatDecimals(sender.value() / 10.0, 1, QLocale().decimalPoint().toStdString()));
  };

  btReset = AddButton("btReset", "Reset", {8, 154, 75, 25}, [this] { btResetClick(); });
  btPreset = new TPresetButton(this);
  btPreset->setGeometry(88, 154, 80, 25);
  btOK = AddButton("btOK", "OK", {270, 154, 75, 25}, [this] { close(); });
}

void TCompressorDSPFrm::FormShow() {
  CenterOnMainWindow(this);
  // An item whose Params cannot be read shows the reset values on the bars but keeps its Params,
  // because InitFinished is still false at this point.
  if (const std::optional<TCompressorValues> values = ReadCompressorParams(D.Params)) {
    SetBars(*values);
  } else {
    btResetClick();
  }
  InitFinished = true;
  // The preset manager is made only after the bars are filled, and FormClose releases it again.
  btPreset->CreatePresetManager(
      GetCompressorPresetFolder(PluginsDataFolder()), "cmp",
      [this](const std::string& fileName) { LoadPreset(fileName); }, [this] { SavePreset(); });
}

void TCompressorDSPFrm::SetBars(const TCompressorValues& values) {
  for (size_t i = 0; i < kCompressorValues; ++i) FBars[i]->SetValue(values[i]);
}

void TCompressorDSPFrm::BarValueChange() {
  if (!InitFinished) return;
  TCompressorValues values{};
  for (size_t i = 0; i < kCompressorValues; ++i) values[i] = FBars[i]->Value();
  D.Params = ParamsFromValues(values);
  UpdateRunningEffect();
}

void TCompressorDSPFrm::btResetClick() {
  SetBars(kCompressorResetValues);
  if (InitFinished) UpdateRunningEffect();
}

void TCompressorDSPFrm::LoadPreset(const std::string& fileName) {
  const std::optional<TCompressorPresetValues> preset = LoadCompressorPreset(fileName);
  if (!preset) return;
  TCompressorValues values{};
  // Preset values are narrowed to the bars' float values; a preset that cannot be read changes
  // neither the bars nor PresetName.
  for (size_t i = 0; i < kCompressorValues; ++i) values[i] = static_cast<float>((*preset)[i]);
  SetBars(values);
  D.PresetName = TitleFromFileName(fileName, false);
}

void TCompressorDSPFrm::SavePreset() {
  if (TPresetManager* presets = btPreset->PresetManager()) {
    SaveCompressorPreset(D, *presets, AskPresetName(this));
  }
}

void TCompressorDSPFrm::FormClose() { btPreset->ReleasePresetManager(); }

}  // namespace linkdesk
