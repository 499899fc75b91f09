// vst_editor_shot PLUGIN DATA_FOLDER EDITOR_PNG EMPTY_PNG
//
// Runs on a real X11 display: starts the real plug-in PLUGIN as a chain item through the
// program's VST library, opens its parameter window with the plug-in's editor embedded, and
// saves a grab of that window, and of an empty window of the same size, as PNG files. It exits
// with the plug-in still running, as the program may. Exit code 0 on success, else the step that
// failed (its text on standard error).

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <string>

#include "config/SharedConfig.h"
#include "config/SystemIni.h"
#include "effects/chain/DSPManager.h"
#include "effects/plugins/BassVstBinding.h"
#include "effects/plugins/PluginSetup.h"
#include "effects/ui/FrmVSTParam.h"

namespace {

int Fail(int code, const char* step) {
  std::fprintf(stderr, "vst_editor_shot: %s\n", step);
  return code;
}

QImage Grab(const QWidget& window) { return window.screen()->grabWindow(window.winId()).toImage(); }

// True when the picture has more than one colour.
bool HasContent(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != image.pixel(0, 0)) return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 5) return Fail(1, "usage: PLUGIN DATA_FOLDER EDITOR_PNG EMPTY_PNG");
  using namespace linkdesk;
  const std::string dataFolder = argv[2];
  ProgramFolder = LINKDESK_PROGRAM_FOLDER "/";
  TSystemIni ini(ProgramFolder, dataFolder);
  ini.AllowVstPlugins = true;
  InitPlugins(ini, dataFolder, dataFolder, 0, nullptr);
  if (!LoadBassVST()) return Fail(2, "the VST library does not bind");

  TDSPItemsC chain;
  TDSPItemC& item = chain.Add();
  item.PluginType = ptVST;
  item.PluginPath = argv[1];
  TDSPManager manager("Shot");
  manager.DSPList = &chain;
  manager.StartDSP(0);
  if (item.H == 0) return Fail(3, "the plug-in does not start");
  TBassVstInfo info;
  if (!BassVst().GetInfo(item.H, &info) || info.hasEditor == 0) return Fail(4, "no editor");

  ShowVSTParamWindow(item, info, false, nullptr);
  auto* window = dynamic_cast<QWidget*>(item.Frm.get());
  if (window == nullptr) return Fail(5, "no parameter window");
  // Without a window manager both windows would open at the same place, one hiding the other:
  // the empty one is shown and grabbed alone first.
  window->hide();
  {
    QWidget empty;
    empty.resize(window->size());
    empty.show();
    if (!QTest::qWaitForWindowExposed(&empty)) return Fail(6, "the empty window is not shown");
    if (!Grab(empty).save(QString::fromLocal8Bit(argv[4])))
      return Fail(8, "cannot save the empty window's picture");
  }
  window->show();
  if (!QTest::qWaitForWindowExposed(window)) return Fail(6, "the parameter window is not shown");
  // The editor paints from its own thread; wait (with a hang guard) until it has.
  QImage shot;
  if (!QTest::qWaitFor([&] { return HasContent(shot = Grab(*window)); }, 20000))
    return Fail(7, "the editor drew nothing");
  if (!shot.save(QString::fromLocal8Bit(argv[3])))
    return Fail(8, "cannot save the editor's picture");
  // Ends as the program does: the instance still runs, its window goes with the chain.
  return 0;
}
