// Benchmark of one plug-in instance in its host process against the same plug-in in this process
// (the unsafe floor), with the goals per instance:
//   added CPU: under 0.2 % of one core;
//   block round trip: 99th percentile under 1 ms.
// Both run 3 Band EQ on a push stream of the audio layer, 48 kHz stereo, one 10 ms block every
// 10 ms as a recorder feeds it: in process with the plug-in's processing as the stream's sample
// procedure, out of process through BASS_VST_ChannelSetDSP. CPU is this process's time plus the
// host process's, over the wall time; the round trip is one block's put and get.
// Run: vst_host_bench [seconds per run]   (default 20)

#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "BenchProcess.h"
#include "audio/AudioChannels.h"
#include "audio/VstLibraryApi.h"
#include "vsthost/EffectProcessor.h"
#include "vsthost/PluginModule.h"

namespace {

using namespace linkdesk;
using Clock = std::chrono::steady_clock;

constexpr const char* kEq = "/usr/lib/vst/3BandEQ-vst.so";
constexpr uint32_t kRate = 48000;
constexpr uint32_t kChans = 2;
constexpr uint32_t kBlockFrames = kRate / 100;

double Seconds(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }

double OwnCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

struct TRun {
  double CpuPercent = 0;
  double MedianMs = 0;
  double P99Ms = 0;
};

// Feeds the stream one block every 10 ms for seconds and measures.
TRun Feed(uint32_t stream, double seconds) {
  std::vector<float> block(kBlockFrames * kChans, 0.25f);
  const auto bytes = static_cast<uint32_t>(block.size() * sizeof(float));
  std::vector<double> trips;
  const double cpuBefore = OwnCpuSeconds() + ChildCpuSeconds("vst-host");
  const Clock::time_point start = Clock::now();
  Clock::time_point next = start;
  const auto blocks = static_cast<int>(seconds * 100);
  for (int i = 0; i < blocks; ++i) {
    std::this_thread::sleep_until(next);
    next += std::chrono::milliseconds(10);
    const Clock::time_point put = Clock::now();
    BASS_StreamPutData(stream, block.data(), bytes);
    BASS_ChannelGetData(stream, block.data(), bytes);
    trips.push_back(std::chrono::duration<double, std::milli>(Clock::now() - put).count());
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  TRun run;
  run.CpuPercent = 100.0 * (OwnCpuSeconds() + ChildCpuSeconds("vst-host") - cpuBefore) / wall;
  std::sort(trips.begin(), trips.end());
  run.MedianMs = trips[trips.size() / 2];
  run.P99Ms = trips[trips.size() * 99 / 100];
  return run;
}

void Process(uint32_t, uint32_t, void* buffer, uint32_t length, void* user) {
  static_cast<vsthost::TEffectProcessor*>(user)->Process(static_cast<float*>(buffer),
                                                         length / (sizeof(float) * kChans));
}

TRun InProcess(double seconds) {
  vsthost::THostContext context;
  context.SampleRate = kRate;
  context.BlockSize = vsthost::kPluginBlockSize;
  std::unique_ptr<vsthost::TPluginModule> module = vsthost::TPluginModule::Open(kEq, context);
  if (!module) throw std::runtime_error(std::string(kEq) + " is no plug-in");
  vsthost::StartEffect(*module, kRate);
  vsthost::TEffectProcessor processor(module->Effect(), kChans);
  const uint32_t stream = BASS_StreamCreate(kRate, kChans, kStreamDecode, kStreamProcPush, nullptr);
  BASS_ChannelSetDSP(stream, &Process, &processor, 1);
  const TRun run = Feed(stream, seconds);
  BASS_StreamFree(stream);
  return run;
}

TRun OutOfProcess(double seconds) {
  void* library = dlopen(LINKDESK_BASS_VST_BUILT, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) throw std::runtime_error(dlerror());
  auto* setDsp =
      reinterpret_cast<BassVstChannelSetDSPFn*>(dlsym(library, "BASS_VST_ChannelSetDSP"));
  auto* removeDsp =
      reinterpret_cast<BassVstChannelRemoveDSPFn*>(dlsym(library, "BASS_VST_ChannelRemoveDSP"));
  const uint32_t stream = BASS_StreamCreate(kRate, kChans, kStreamDecode, kStreamProcPush, nullptr);
  const uint32_t vst = setDsp(stream, kEq, 0, 1);
  if (vst == 0) throw std::runtime_error("the library did not start 3 Band EQ");
  const TRun run = Feed(stream, seconds);
  removeDsp(stream, vst);
  BASS_StreamFree(stream);
  return run;
}

void Print(const char* what, const TRun& run) {
  std::printf("%-26s CPU %.3f %% of one core, round trip median %.3f ms, p99 %.3f ms\n", what,
              run.CpuPercent, run.MedianMs, run.P99Ms);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  char cacheHome[] = "/tmp/vst-host-bench-XXXXXX";
  if (mkdtemp(cacheHome) == nullptr) return 1;
  setenv("XDG_CACHE_HOME", cacheHome, 1);
  std::printf("3 Band EQ, %u Hz stereo, 10 ms blocks, %.0f s per run\n", kRate, seconds);
  const TRun inside = InProcess(seconds);
  Print("in process (floor):", inside);
  const TRun outside = OutOfProcess(seconds);
  Print("in its host process:", outside);
  const double added = outside.CpuPercent - inside.CpuPercent;
  std::printf("added CPU per instance:    %.3f %% of one core (goal < 0.2 %%: %s)\n", added,
              added < 0.2 ? "met" : "missed");
  std::printf("round trip p99:            %.3f ms (goal < 1 ms: %s)\n", outside.P99Ms,
              outside.P99Ms < 1.0 ? "met" : "missed");
  std::filesystem::remove_all(cacheHome);
  return 0;
}
