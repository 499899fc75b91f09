// UI-thread time of a playlist reply: the new list replaces the old one and the rows are loaded,
// as in PlaylistReady (goals: 2 ms for 1,000 tracks and 20 ms for 10,000); with paint:1 also
// the layout and paint of the visible rows that the UI thread does right after; with
// selected:1 a row is selected before each reply, so its track is looked for in the new list.
// And the time from creating the main window to its first painted playlist.
//
// Run: gui_bench (offscreen unless QT_QPA_PLATFORM says otherwise).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/ShowPlaylistRows.h"
#include "app/TMainFrm.h"
#include "app/TPlaylistModel.h"
#include "app/TVirtualTreePlaylist.h"
#include "config/PlayerIni.h"
#include "config/SystemIni.h"
#include "settings/TSettings.h"
#include "util/ui/QtUiDispatcher.h"

namespace linkdesk {
namespace {

std::unique_ptr<TPlaylist> MakePlaylist(int64_t count, const std::string& mark) {
  auto list = std::make_unique<TPlaylist>();
  list->reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) {
    std::string title = "Artist ";
    title += std::to_string(i % 500);
    title += " - A fairly long song title number ";
    title += std::to_string(i);
    title += mark;
    list->push_back({std::move(title), "3:45", "12:34:56"});
  }
  return list;
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// state.range(0) tracks; state.range(1) = 1: every reply has one track more or less than the
// last; state.range(2) = 1: the layout and paint are timed too; state.range(3) = 1: a row is
// selected before each reply.
void BM_PlaylistReady(benchmark::State& state) {
  const int64_t tracks = state.range(0);
  const bool changedCount = state.range(1) != 0;
  const bool timePaint = state.range(2) != 0;
  const bool selected = state.range(3) != 0;
  TVirtualTreePlaylist view;
  TPlaylistModel model;
  view.setModel(&model);
  view.resize(624, 435);
  view.show();
  std::unique_ptr<TPlaylist> shown = MakePlaylist(tracks, "");
  ShowPlaylistRows(view, model, nullptr, shown.get());
  QCoreApplication::processEvents();
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
  PaintCounter painted;
  view.viewport()->installEventFilter(&painted);

  int64_t round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    std::unique_ptr<TPlaylist> fetched =
        MakePlaylist(changedCount ? tracks + (round % 2) : tracks, round % 2 ? " (b)" : " (a)");
    if (selected) view.SelectOnly(static_cast<int>(tracks / 2));
    state.ResumeTiming();

    const std::unique_ptr<TPlaylist> old = std::exchange(shown, std::move(fetched));
    ShowPlaylistRows(view, model, old.get(), shown.get());
    if (!timePaint) state.PauseTiming();
    QCoreApplication::processEvents();  // layout and paint, which the UI thread does next
    if (!timePaint) state.ResumeTiming();
  }
  state.counters["paints"] = painted.paints;
  state.SetItemsProcessed(state.iterations() * tracks);
}
BENCHMARK(BM_PlaylistReady)
    ->ArgsProduct({{1000, 10000}, {0, 1}, {0, 1}, {0, 1}})
    ->ArgNames({"tracks", "changedCount", "paint", "selected"})
    ->Unit(benchmark::kMillisecond);

// From creating the main window to the first paint of its playlist (no server configured).
void BM_MainWindowToFirstPaint(benchmark::State& state) {
  const std::string folder = std::filesystem::temp_directory_path() / "linkdesk-gui-bench/";
  std::filesystem::create_directories(folder);
  TSystemIni systemIni(folder, "/usr/lib/");
  TPlayerIni playerIni(folder);
  for (auto _ : state) {
    TMainFrmEnvironment environment;
    environment.Settings = std::make_shared<TSettings>();
    environment.Dispatcher = std::make_shared<QtUiDispatcher>();
    environment.ProgramFolder = folder;
    environment.DataFolder = folder;
    environment.SystemIni = &systemIni;
    environment.PlayerIni = &playerIni;
    TMainFrm window(std::move(environment));
    PaintCounter painted;
    window.findChild<TVirtualTreePlaylist*>()->viewport()->installEventFilter(&painted);
    window.show();
    while (painted.paints == 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    state.PauseTiming();
    window.close();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MainWindowToFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace linkdesk

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
