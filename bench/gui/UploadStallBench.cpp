// How long the UI thread stalls while a large take is inserted: a real 100 MiB FLAC take (noise,
// which FLAC can't compress) is inserted after the first track through the main window, against
// the station simulator over loopback, while a 10 ms QTimer heartbeat runs; the longest gap
// between two of its ticks during the whole insert, from the click on Insert until the inserted
// track is on screen. Goal: no gap above 50 ms. The same heartbeat over 5 s of the idle window
// comes first, as the machine's own share of the gaps.
//
// Run: upload_stall_bench [work folder]   (offscreen unless QT_QPA_PLATFORM says otherwise)
#include <signal.h>

#include <QAbstractButton>
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchProcess.h"
#include "Heartbeat.h"
#include "app/TMainFrm.h"
#include "app/TPlaylistModel.h"
#include "app/TVirtualTreePlaylist.h"
#include "config/PlayerIni.h"
#include "config/SystemIni.h"
#include "settings/TSettings.h"
#include "support/NoiseFlac.h"
#include "util/MessageBox.h"
#include "util/ui/QtUiDispatcher.h"

namespace linkdesk {
namespace {

using namespace bench;

int Run(const std::string& folder) {
  const std::string take = folder + "VT 100 MiB.flac";
  std::printf("writing a 100 MiB take ...\n");
  std::fflush(stdout);
  test::WriteNoiseFlac(take, uint64_t{100} << 20);
  const std::string store = folder + "store";
  std::filesystem::create_directories(store);
  const TBenchStation sim =
      SpawnStationSim(LINKDESK_STATION_SIM_BUILT, {"--store", store}, folder + "station-sim.out");
  std::ofstream(folder + "settings.ini")
      << "object TSettings\r\n  Server = '127.0.0.1'\r\n  Port = " << sim.Port
      << "\r\n  User = 'presenter'\r\n  Pass = 'linkdesk'\r\nend\r\n";

  TSystemIni systemIni(folder, "/usr/lib/");
  TPlayerIni playerIni(folder);
  auto dispatcher = std::make_shared<QtUiDispatcher>();
  TMainFrmEnvironment environment;
  environment.Settings = std::make_shared<TSettings>();
  environment.Dispatcher = dispatcher;
  environment.ProgramFolder = folder;
  environment.DataFolder = folder;
  environment.SystemIni = &systemIni;
  environment.PlayerIni = &playerIni;
  environment.ChooseVoiceTrack = [&](QWidget*, const std::string&) {
    return std::optional<std::string>(take);
  };
  std::string failure;
  SetMessageBoxHandler([&](const std::string& text, const std::string&, unsigned) {
    failure = text;
    return 1;
  });
  environment.AskRetry = [&](QWidget*, const std::string& text) {
    failure = text;
    return false;
  };
  auto window = std::make_unique<TMainFrm>(std::move(environment));
  window->show();
  auto* view = window->findChild<TVirtualTreePlaylist*>();
  const auto rows = [view] { return view->model()->rowCount(); };
  RunUntil([&] { return rows() > 0; });
  const int before = rows();
  view->SelectOnly(0);

  // The machine's own stalls first: the same heartbeat for 5 s while the window only refreshes.
  THeartbeat idle;
  const Clock::time_point idleEnd = Clock::now() + std::chrono::seconds(5);
  RunUntil([&] { return Clock::now() >= idleEnd; });
  idle.Stop();

  THeartbeat heartbeat;
  window->findChild<QAbstractButton*>(QStringLiteral("btInsert"))->click();
  RunUntil([&] { return rows() > before || !failure.empty(); });
  heartbeat.Stop();

  dispatcher->Shutdown();
  window.reset();
  kill(sim.Pid, SIGTERM);
  WaitFor(sim.Pid);
  if (!failure.empty()) {
    std::fprintf(stderr, "upload_stall_bench: the insert failed: %s\n", failure.c_str());
    return 1;
  }
  std::printf("idle window, 5 s: %s\n", idle.Summary().c_str());
  std::printf("100 MiB take inserted through the main window: %s (goal: longest <= 50 ms)\n",
              heartbeat.Summary().c_str());
  return 0;
}

}  // namespace
}  // namespace linkdesk

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  std::string base = argc > 1 ? argv[1] : std::filesystem::temp_directory_path().string();
  if (base.back() != '/') base += '/';
  const std::string folder = base + "linkdesk-upload-stall-bench/";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // The password's key goes into the work folder, not the user's own configuration.
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  int status = 1;
  try {
    status = linkdesk::Run(folder);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "upload_stall_bench: %s\n", e.what());
  }
  std::filesystem::remove_all(folder);
  return status;
}
