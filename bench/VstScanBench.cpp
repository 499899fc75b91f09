// Benchmark of the VST plug-in scan, with its goals:
//   first scan (empty probe cache): no slower than loading and closing the same files in this
//     process one after another (the unsafe floor: one crashing plug-in would end the program);
//   second scan of the unchanged folder (every file cached): under 100 ms.
// The scan runs the program's calls: per file BASS_VST_ChannelSetDSP on a dummy decode stream,
// BASS_VST_GetInfo, BASS_VST_ChannelRemoveDSP.
// Run: vst_scan_bench [folder]   (default /usr/lib/vst, subfolders included)

#include <dlfcn.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/AudioChannels.h"
#include "audio/VstLibraryApi.h"
#include "vsthost/PluginModule.h"

namespace {

using namespace linkdesk;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point Since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - Since).count();
}

struct TLibrary {
  BassVstChannelSetDSPFn* SetDSP;
  BassVstChannelRemoveDSPFn* RemoveDSP;
  BassVstGetInfoFn* GetInfo;
};

TLibrary LoadLibrary() {
  void* library = dlopen(LINKDESK_BASS_VST_BUILT, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) throw std::runtime_error(dlerror());
  return {reinterpret_cast<BassVstChannelSetDSPFn*>(dlsym(library, "BASS_VST_ChannelSetDSP")),
          reinterpret_cast<BassVstChannelRemoveDSPFn*>(dlsym(library, "BASS_VST_ChannelRemoveDSP")),
          reinterpret_cast<BassVstGetInfoFn*>(dlsym(library, "BASS_VST_GetInfo"))};
}

// Returns the number of plug-ins found.
int Scan(const TLibrary& Library, uint32_t Channel, const std::vector<std::string>& Files) {
  int plugins = 0;
  for (const std::string& file : Files) {
    try {
      const uint32_t vst = Library.SetDSP(Channel, file.c_str(), 0, 1);
      if (vst == 0) continue;
      TBassVstInfo info;
      Library.GetInfo(vst, &info);
      Library.RemoveDSP(Channel, vst);
      ++plugins;
    } catch (const std::runtime_error& e) {
      std::printf("  fault %s: %s\n", file.c_str(), e.what());
    }
  }
  return plugins;
}

int LoadInProcess(const std::vector<std::string>& Files) {
  int plugins = 0;
  for (const std::string& file : Files) {
    vsthost::THostContext context;
    if (vsthost::TPluginModule::Open(file, context)) ++plugins;
  }
  return plugins;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/usr/lib/vst";
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().extension() == ".so") files.push_back(entry.path().string());

  char cacheHome[] = "/tmp/vst-scan-bench-XXXXXX";
  if (mkdtemp(cacheHome) == nullptr) return 1;
  setenv("XDG_CACHE_HOME", cacheHome, 1);
  const TLibrary library = LoadLibrary();
  const uint32_t channel = BASS_StreamCreate(44100, 2, kStreamDecode, kStreamProcDummy, nullptr);

  std::printf("%zu files below %s\n", files.size(), folder.c_str());
  Clock::time_point start = Clock::now();
  int found = LoadInProcess(files);
  const double floor = Milliseconds(start);
  std::printf("in-process load and close (floor): %d plug-ins in %.0f ms\n", found, floor);

  start = Clock::now();
  found = Scan(library, channel, files);
  const double first = Milliseconds(start);
  std::printf("first scan, empty cache:           %d plug-ins in %.0f ms (goal <= floor: %s)\n",
              found, first, first <= floor ? "met" : "missed");

  start = Clock::now();
  found = Scan(library, channel, files);
  const double cached = Milliseconds(start);
  std::printf("second scan, cached:               %d plug-ins in %.1f ms (goal < 100 ms: %s)\n",
              found, cached, cached < 100.0 ? "met" : "missed");

  BASS_StreamFree(channel);
  fs::remove_all(cacheHome);
  return 0;
}
