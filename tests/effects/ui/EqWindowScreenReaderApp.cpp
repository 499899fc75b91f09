// Shows the equaliser window for a screen reader to inspect: an item whose 1 kHz band (band 5)
// has a gain of 6 dB, in a fresh data folder. Prints "ready" once the window is shown and runs
// until its standard input closes.
#include <unistd.h>
#include <QApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <filesystem>

#include "config/SystemIni.h"
#include "effects/chain/DSPItem.h"
#include "effects/plugins/PluginSetup.h"
#include "effects/ui/BuiltInEffectWindows.h"
#include "support/TempDir.h"

int main(int argc, char** argv) {
  using namespace linkdesk;
  QApplication app(argc, argv);
  test::TempDir folder;
  std::filesystem::create_directories(folder.File("data/"));
  TSystemIni systemIni(folder.File("program/"), folder.Path());
  InitPlugins(systemIni, folder.File("data/"), folder.File("program/Plugins/"), 0, nullptr);

  TDSPItemC item;
  item.T = dspIntegrated;
  item.IntDSPKind = dspEqualizer;
  item.Params = {"0", "0", "0", "0", "0", "6", "0", "0", "0", "0"};
  OpenEqDSPFrm(item);

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    char buffer[64];
    if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) app.quit();
  });
  std::puts("ready");
  std::fflush(stdout);
  const int result = app.exec();
  CloseEqDSPFrm();
  return result;
}
