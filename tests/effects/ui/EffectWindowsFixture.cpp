/*
 * Builds the effects setup the built-in windows need inside a temporary folder: both
 * configurations are read from the data folder, InitPlugins runs without a main window, and the
 * manager works on the player's microphone chain. Tests add items, start them by their position in
 * that chain, and read Params back through a save and a fresh read. Teardown closes and deletes
 * the windows in the destructor body, before the members they point to are destroyed.
 */
#include "EffectWindowsFixture.h"

#include <QCoreApplication>
#include <filesystem>

#include "effects/plugins/PluginSetup.h"
#include "effects/ui/BuiltInEffectWindows.h"

namespace linkdesk::test {

EffectWindowsFixture::EffectWindowsFixture()
    : systemIni(temp_.File("program/"), temp_.Path()), playerIni(temp_.File("data/")) {
  std::filesystem::create_directories(DataFolder());
  std::filesystem::create_directories(temp_.File("program/Plugins/"));
  systemIni.Read(DataFolder());
  playerIni.Read(DataFolder());
  InitPlugins(systemIni, DataFolder(), temp_.File("program/Plugins/"), 0, nullptr);
  // StartDSP and StopDSP take indexes into this list, so Start has to find the item by its
  // position.
  manager.DSPList = &playerIni.MicDSPList;
}

EffectWindowsFixture::~EffectWindowsFixture() {
  CloseEqDSPFrm();
  CloseCompressorDSPFrm();
  CloseGainDSPFrm();
  DeleteClosedWindows();
  for (size_t i = 0; i < playerIni.MicDSPList.Count(); ++i) manager.StopDSP(i);
}

TDSPItemC& EffectWindowsFixture::AddItem(TIntDSPKind kind, std::vector<std::string> params) {
  TDSPItemC& item = playerIni.MicDSPList.Add();
  item.T = dspIntegrated;
  item.IntDSPKind = kind;
  item.Params = std::move(params);
  return item;
}

void EffectWindowsFixture::Start(TDSPItemC& item) {
  for (size_t i = 0; i < playerIni.MicDSPList.Count(); ++i) {
    if (&playerIni.MicDSPList.Items(i) == &item) {
      item.State = psActive;
      manager.StartDSP(i);
    }
  }
}

std::vector<std::string> EffectWindowsFixture::SavedParams(size_t index) {
  playerIni.Save(DataFolder());
  TPlayerIni reread(DataFolder());
  reread.Read(DataFolder());
  return reread.MicDSPList.Items(index).Params;
}

void EffectWindowsFixture::DeleteClosedWindows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace linkdesk::test
