// The add dialog's first scan of a VST folder (every plug-in probed with the steps of a load, in
// helper processes, on the scan's own threads) beside loading and closing the same files in this
// process one after another (the unsafe floor: one crashing plug-in would end the program), while
// a 10 ms heartbeat on the UI thread notes the longest gap between two of its ticks. Goals: the
// first scan no slower than the floor, and no gap above 50 ms. The same heartbeat over 2 s of the
// idle dialog comes first, as the machine's own share of the gaps; the cached scan ("Refresh
// list" on the unchanged folder) comes last.
//
// Run: vst_scan_stall_bench [folder]   (default /usr/lib/vst, subfolders included; offscreen
// unless QT_QPA_PLATFORM says otherwise)
#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Heartbeat.h"
#include "config/SharedConfig.h"
#include "config/SystemIni.h"
#include "effects/chain/BuiltInKinds.h"
#include "effects/plugins/PluginSetup.h"
#include "effects/ui/DSPListFrm.h"
#include "util/MessageBox.h"
#include "vsthost/PluginModule.h"

namespace linkdesk {
namespace {

namespace fs = std::filesystem;
using namespace bench;

int LoadInProcess(const std::vector<std::string>& files) {
  int plugins = 0;
  for (const std::string& file : files) {
    vsthost::THostContext context;
    if (vsthost::TPluginModule::Open(file, context)) ++plugins;
  }
  return plugins;
}

// Runs the dialog's scan to its end; the heartbeat runs from the start.
double Scan(TDSPListFrm& dialog, const std::function<void()>& start, THeartbeat& heartbeat) {
  const auto* progress = dialog.findChild<QWidget*>(QStringLiteral("pbVstScan"));
  const Clock::time_point begin = Clock::now();
  start();
  RunUntil([&] { return !progress->isVisibleTo(&dialog); });
  heartbeat.Stop();
  return Milliseconds(Clock::now() - begin);
}

int Run(const std::string& vstFolder, const std::string& work) {
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(vstFolder))
    if (entry.path().extension() == ".so") files.push_back(entry.path().string());
  std::printf("%zu files below %s\n", files.size(), vstFolder.c_str());
  std::fflush(stdout);

  Clock::time_point begin = Clock::now();
  const int loaded = LoadInProcess(files);
  const double floor = Milliseconds(Clock::now() - begin);
  std::printf("in-process load and close (floor): %d plug-ins in %.0f ms\n", loaded, floor);
  std::fflush(stdout);

  TSystemIni systemIni(work, "/usr/lib/");
  systemIni.AllowVstPlugins = true;
  systemIni.VSTFolder = {vstFolder + "/"};
  InitPlugins(systemIni, work, work + "Plugins/", 0, nullptr);
  ProgramFolder = LINKDESK_PROGRAM_FOLDER "/";
  std::atomic<int> faults{0};
  SetMessageBoxHandler([&faults](const std::string& text, const std::string&, unsigned) {
    std::printf("  %s\n", text.c_str());
    ++faults;
    return 1;
  });

  TDSPListFrm dialog;
  const auto rows = [&dialog] {
    return dialog.findChild<QListView*>(QStringLiteral("ListView1"))->model()->rowCount() -
           static_cast<int>(BuiltInKinds().size());
  };
  THeartbeat idle;
  const Clock::time_point idleEnd = Clock::now() + std::chrono::seconds(2);
  RunUntil([&] { return Clock::now() >= idleEnd; });
  idle.Stop();
  std::printf("idle, 2 s: %s\n", idle.Summary().c_str());

  THeartbeat firstBeat;
  const double first = Scan(dialog, [&dialog] { dialog.show(); }, firstBeat);
  std::printf("first scan, empty cache: %d plug-ins, %d faults in %.0f ms (goal <= floor: %s)\n",
              rows(), faults.load(), first, first <= floor ? "met" : "missed");
  std::printf("  UI thread: %s (goal: longest <= 50 ms)\n", firstBeat.Summary().c_str());

  THeartbeat cachedBeat;
  auto* refresh = dialog.findChild<QAbstractButton*>(QStringLiteral("Button4"));
  const double cached = Scan(dialog, [refresh] { refresh->click(); }, cachedBeat);
  std::printf("second scan, cached: %d plug-ins in %.1f ms\n", rows(), cached);
  std::printf("  UI thread: %s (goal: longest <= 50 ms)\n", cachedBeat.Summary().c_str());
  return 0;
}

}  // namespace
}  // namespace linkdesk

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  const std::string vstFolder = argc > 1 ? argv[1] : "/usr/lib/vst";
  char work[] = "/tmp/vst-scan-stall-bench-XXXXXX";
  if (mkdtemp(work) == nullptr) return 1;
  const std::string folder = std::string(work) + "/";
  // A first scan: the probe cache starts empty, in the work folder.
  setenv("XDG_CACHE_HOME", work, 1);
  int status = 1;
  try {
    status = linkdesk::Run(vstFolder, folder);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vst_scan_stall_bench: %s\n", e.what());
  }
  std::filesystem::remove_all(work);
  return status;
}
