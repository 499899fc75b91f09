// vst_chain_check DATA_FOLDER STEP...
//
// The microphone effects window of the real program on a real X11 display, with real plug-ins
// through the program's VST library: reads player.ini and system.ini from DATA_FOLDER (VST
// plug-ins switched on), creates the window, runs the steps in order and prints one line per
// result. Exit code 0 when every step ran, else 1 with the failing step on standard error.
//
// Steps:
//   add:PATH              before the window exists: appends a ticked VST item for the plug-in
//   set:ROW:INDEX:VALUE   sets a parameter straight in the running plug-in, as its editor does
//   print:ROW:INDEX       prints "param ROW INDEX VALUE"
//   configure:ROW         selects the row, clicks Configure and prints the window it opened:
//                         "editor ROW <window w>x<h> <editor's own X11 window w>x<h>" or
//                         "list ROW <rows>"
//   shot:ROW:PNG          saves a grab of the row's parameter window (once something is drawn)
//   ok                    clicks OK (the chain is saved)
//   exit                  saves the chain as the main window does at exit

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "XChildWindow.h"
#include "config/PlayerIni.h"
#include "config/SharedConfig.h"
#include "config/SystemIni.h"
#include "effects/chain/DSPManager.h"
#include "effects/plugins/BassVstBinding.h"
#include "effects/plugins/PluginSetup.h"
#include "effects/ui/DSPManagerFr.h"
#include "effects/ui/FrmVSTParam.h"
#include "effects/ui/MicDSPFrm.h"

namespace {

using namespace linkdesk;

// Bounds every wait for the window system or a plug-in's editor (a hang guard).
constexpr int kWaitMs = 20000;

bool HasContent(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != image.pixel(0, 0)) return true;
    }
  }
  return false;
}

class TChainCheck {
 public:
  TChainCheck(TPlayerIni& player, TMicDSPFrm& window) : player_(player), window_(window) {}

  // Runs one step; false (with the reason on standard error) when it fails.
  bool Run(const QStringList& step) {
    const QString& name = step.front();
    if (name == "set" && step.size() == 4) return Set(step[1].toInt(), step[2].toInt(), step[3]);
    if (name == "print" && step.size() == 3) return Print(step[1].toInt(), step[2].toInt());
    if (name == "configure" && step.size() == 2) return Configure(step[1].toInt());
    if (name == "shot" && step.size() == 3) return Shot(step[1].toInt(), step[2]);
    if (name == "ok" && step.size() == 1) {
      window_.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
      return true;
    }
    if (name == "exit" && step.size() == 1) {
      window_.SaveChain();
      return true;
    }
    return Fail("unknown step " + step.join(':').toStdString());
  }

 private:
  static bool Fail(const std::string& why) {
    std::fprintf(stderr, "vst_chain_check: %s\n", why.c_str());
    return false;
  }

  TDSPItemC* Running(int row) {
    if (row < 0 || static_cast<size_t>(row) >= player_.MicDSPList.Count()) return nullptr;
    TDSPItemC& item = player_.MicDSPList.Items(static_cast<size_t>(row));
    return item.H != 0 ? &item : nullptr;
  }

  bool Set(int row, int index, const QString& value) {
    TDSPItemC* item = Running(row);
    if (item == nullptr) return Fail("row " + std::to_string(row) + " does not run");
    return BassVst().SetParam(item->H, index, value.toFloat()) || Fail("set refused");
  }

  bool Print(int row, int index) {
    TDSPItemC* item = Running(row);
    if (item == nullptr) return Fail("row " + std::to_string(row) + " does not run");
    std::printf("param %d %d %g\n", row, index, BassVst().GetParam(item->H, index));
    return true;
  }

  bool Configure(int row) {
    auto* list = window_.findChild<QTreeView*>(QStringLiteral("lDSP"));
    list->setCurrentIndex(list->model()->index(row, 0));
    window_.findChild<QToolButton*>(QStringLiteral("btDSPConfig"))->click();
    TDSPItemC* item = Running(row);
    auto* parameters = item != nullptr ? dynamic_cast<TFrmVSTParam*>(item->Frm.get()) : nullptr;
    if (parameters == nullptr) return Fail("no parameter window");
    if (!QTest::qWaitForWindowExposed(parameters, kWaitMs)) return Fail("window not shown");
    if (!parameters->UI.empty()) {
      std::printf("list %d %zu\n", row, parameters->UI.size());
      return true;
    }
    // The editor may resize itself after opening; the window follows it.
    int width = 0;
    int height = 0;
    const bool fits = QTest::qWaitFor(
        [&] {
          return test::ChildWindowSize(parameters->winId(), width, height) &&
                 QSize(width, height) == parameters->size();
        },
        kWaitMs);
    if (!fits) std::fprintf(stderr, "vst_chain_check: the window and the editor differ\n");
    if (width == 0) return Fail("the editor made no window");
    std::printf("editor %d %dx%d %dx%d\n", row, parameters->width(), parameters->height(), width,
                height);
    return true;
  }

  bool Shot(int row, const QString& file) {
    TDSPItemC* item = Running(row);
    auto* parameters = item != nullptr ? dynamic_cast<QWidget*>(item->Frm.get()) : nullptr;
    if (parameters == nullptr) return Fail("no parameter window to grab");
    QImage shot;
    const auto grab = [&] {
      shot = parameters->screen()->grabWindow(parameters->winId()).toImage();
      return HasContent(shot);
    };
    if (!QTest::qWaitFor(grab, kWaitMs)) return Fail("the window shows nothing");
    return shot.save(file) || Fail("cannot save " + file.toStdString());
  }

  TPlayerIni& player_;
  TMicDSPFrm& window_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: vst_chain_check DATA_FOLDER STEP...\n");
    return 1;
  }
  const std::string dataFolder = std::string(argv[1]) + "/";
  ProgramFolder = LINKDESK_PROGRAM_FOLDER "/";
  TSystemIni system(ProgramFolder, dataFolder);
  system.Read(dataFolder);
  system.AllowVstPlugins = true;
  InitPlugins(system, dataFolder, dataFolder, 0, nullptr);
  TPlayerIni player(dataFolder);
  player.Read(dataFolder);

  int first = 2;
  for (; first < argc && QString::fromLocal8Bit(argv[first]).startsWith("add:"); ++first) {
    TDSPItemC& item = player.MicDSPList.Add();
    item.PluginType = ptVST;
    item.PluginPath = argv[first] + 4;
    item.DispName = "(VST) " + item.PluginPath;
    item.State = psActive;
  }
  TMicDSPFrm window(player, system, dataFolder);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window, kWaitMs)) return 1;
  TChainCheck check(player, window);
  for (int i = first; i < argc; ++i) {
    if (!check.Run(QString::fromLocal8Bit(argv[i]).split(':'))) return 1;
    std::fflush(stdout);
  }
  // Ends without tearing the process down: a plug-in with threads of its own (LSP) may crash when
  // its library's objects go at exit under a running thread, which is not what this checks.
  std::fflush(stdout);
  std::_Exit(0);
}
