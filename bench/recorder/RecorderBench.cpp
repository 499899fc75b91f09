// Recorder benchmark. Two measurements, each with an empty chain and with the full built-in
// chain (10-band equaliser with every band in use, compressor, gain) in the same run:
//  1. processing: one minute of mono 48 kHz sound in 10 ms blocks through chain, meter and FLAC
//     encoder on one thread; CPU time of that thread per second of audio;
//  2. live: a 5 s take from a private sound server's sine source through TTakeRecorder; CPU time
//     of the whole process per second of audio, and the meter's updates per second; then a 30 s
//     take through the full chain and three VST plug-ins (3 Band EQ, ZamComp, ZamEQ2), each in
//     its host process, whose CPU time counts too.
// Figures are in per cent of one core. Goals: the chain adds less than 2 %; the meter updates at
// least 25 times a second; the take through the chain and the three plug-ins costs less than 2 %
// in all.
#include <stdlib.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <numbers>
#include <vector>

#include "BenchProcess.h"
#include "config/SharedConfig.h"
#include "config/SystemIni.h"
#include "effects/plugins/PluginSetup.h"
#include "recorder/FlacTakeWriter.h"
#include "recorder/LevelMeter.h"
#include "recorder/MicChain.h"
#include "recorder/TakeRecorder.h"
#include "support/PrivatePulseServer.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

constexpr uint32_t kRate = 48000;
constexpr uint32_t kBlock = 480;

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void AddFullChain(TSystemIni& systemIni, TDSPItemsC& items) {
  TDSPItemC& equaliser = items.Add();
  equaliser.T = dspIntegrated;
  equaliser.IntDSPKind = dspEqualizer;
  equaliser.State = psActive;
  for (int band = 0; band < systemIni.BandsNum; ++band) {
    equaliser.Params.push_back(band % 2 == 0 ? "3" : "-2");
  }
  TDSPItemC& compressor = items.Add();
  compressor.T = dspIntegrated;
  compressor.IntDSPKind = dspCompressor;
  compressor.State = psActive;
  compressor.Params = {"2", "-20", "3", "10", "200"};
  TDSPItemC& gain = items.Add();
  gain.T = dspIntegrated;
  gain.IntDSPKind = dspGain;
  gain.State = psActive;
  gain.Params = {"6"};
}

// Three VST plug-ins of Debian's, switched on, after the built-in chain.
void AddPlugins(TDSPItemsC& items) {
  for (const char* file : {"3BandEQ-vst.so", "ZamComp-vst.so", "ZamEQ2-vst.so"}) {
    TDSPItemC& plugin = items.Add();
    plugin.T = dspPlugin;
    plugin.PluginType = ptVST;
    plugin.PluginPath = std::string("/usr/lib/vst/") + file;
    plugin.State = psActive;
  }
}

// CPU per cent of one core for one minute of sound through chain, meter and encoder.
double ProcessingCost(TDSPItemsC& items) {
  test::TempDir folder;
  const SampleChainFactory makeChain = MakeMicChain(items);
  const auto chain = makeChain(kRate, 1);
  TLevelMeter meter(kRate);
  TFlacTakeWriter writer(folder.File("take.flac"), kRate, 1);
  std::vector<float> source(kRate);
  for (uint32_t i = 0; i < kRate; ++i) {
    source[i] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 440.0 * i / kRate) +
                                   0.05 * std::sin(2 * std::numbers::pi * 3100.0 * i / kRate));
  }
  std::vector<float> block(kBlock);
  constexpr int kSeconds = 60;
  const double start = ThreadCpuSeconds();
  for (int second = 0; second < kSeconds; ++second) {
    for (uint32_t at = 0; at < kRate; at += kBlock) {
      std::copy(source.begin() + at, source.begin() + at + kBlock, block.begin());
      chain->Process(block.data(), kBlock);
      meter.Measure(block.data(), kBlock, 1);
      writer.Write(block.data(), kBlock);
    }
  }
  writer.Finish();
  return (ThreadCpuSeconds() - start) / kSeconds * 100.0;
}

struct LiveFigures {
  double CpuPercent = 0;
  double MeterUpdatesPerSecond = 0;
};

LiveFigures LiveCost(TDSPItemsC& items, int seconds) {
  test::TempDir folder;
  TRecorderSetup setup;
  setup.Capture.DeviceId = "sine";
  setup.MakeChain = MakeMicChain(items);
  TTakeRecorder recorder(setup);
  const uint64_t updatesBefore = recorder.Level().Updates;
  // The plug-ins' hosts run while the recorder lives: their time counts with ours.
  const auto cpuSeconds = [] { return ProcessCpuSeconds() + ChildCpuSeconds("vst-host"); };
  const double start = cpuSeconds();
  recorder.StartTake(folder.File("take.flac"), seconds * kRate);
  recorder.WaitForTakeEnd(std::chrono::seconds(60));
  recorder.StopTake();
  LiveFigures figures;
  figures.CpuPercent = (cpuSeconds() - start) / seconds * 100.0;
  figures.MeterUpdatesPerSecond =
      static_cast<double>(recorder.Level().Updates - updatesBefore) / seconds;
  recorder.DiscardTake();
  return figures;
}

}  // namespace
}  // namespace linkdesk

int main() {
  using namespace linkdesk;
  TSystemIni systemIni("", "");
  systemIni.AllowVstPlugins = true;
  InitPlugins(systemIni, "", "", 0, {});
  ProgramFolder = LINKDESK_PROGRAM_FOLDER "/";
  // The plug-ins are probed once, into a cache of the benchmark's own.
  test::TempDir cache;
  setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
  TDSPItemsC empty;
  TDSPItemsC full;
  AddFullChain(systemIni, full);
  TDSPItemsC withPlugins;
  AddFullChain(systemIni, withPlugins);
  AddPlugins(withPlugins);

  const double emptyCost = ProcessingCost(empty);
  const double fullCost = ProcessingCost(full);
  std::printf("processing, %% of one core per second of audio (mono 48 kHz, 10 ms blocks):\n");
  std::printf("  empty chain + meter + FLAC: %6.3f %%\n", emptyCost);
  std::printf("  full chain  + meter + FLAC: %6.3f %%\n", fullCost);
  std::printf("  the chain adds:             %6.3f %%  (goal < 2 %%)\n", fullCost - emptyCost);

  if (!test::PrivatePulseServer::Installed()) {
    std::printf("live: skipped, pulseaudio is not installed\n");
    return 0;
  }
  test::PrivatePulseSession session(test::PrivatePulseOptions{440});
  const LiveFigures emptyLive = LiveCost(empty, 5);
  const LiveFigures fullLive = LiveCost(full, 5);
  std::printf("live 5 s take from a private sound server, whole process:\n");
  std::printf("  empty chain: %6.3f %% of one core, meter %5.1f updates/s\n", emptyLive.CpuPercent,
              emptyLive.MeterUpdatesPerSecond);
  std::printf("  full chain:  %6.3f %% of one core, meter %5.1f updates/s  (goal >= 25/s)\n",
              fullLive.CpuPercent, fullLive.MeterUpdatesPerSecond);
  std::printf("  the chain adds: %6.3f %%\n", fullLive.CpuPercent - emptyLive.CpuPercent);
  // Longer: the hosts' time is read in the kernel's 10 ms ticks.
  const LiveFigures pluginsLive = LiveCost(withPlugins, 30);
  std::printf("  30 s take, full chain + 3 VST plug-ins in their hosts: %6.3f %% of one core in all, meter "
              "%5.1f updates/s  (goal < 2 %%: %s)\n",
              pluginsLive.CpuPercent, pluginsLive.MeterUpdatesPerSecond,
              pluginsLive.CpuPercent < 2.0 ? "met" : "missed");
  return 0;
}
