// Benchmark of the built-in effects chain, with its goal:
//   a 12-band equaliser (every band set), the compressor and a gain sample procedure on 48 kHz
//   stereo float: >= 200 seconds of audio per second of CPU, and faster than sox applying 12
//   `equalizer` bands and `compand` to the same input (timed as a whole process).
// Run: audio_bench [work folder]   (default: the system's temporary folder)

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchProcess.h"
#include "audio/AudioChannels.h"

namespace {

using namespace linkdesk;

constexpr uint32_t kFreq = 48000;
constexpr uint32_t kChans = 2;
constexpr uint32_t kSeconds = 60;
constexpr uint32_t kBlockFrames = 1024;  // about 21 ms, a usual device period
constexpr int kRuns = 3;
constexpr double kGoal = 200;

// The chain a presenter composes: the equaliser's default layout with every band moved within
// its 10 dB range, the compressor as the settings window starts it, and a gain.
constexpr float kCentres[12] = {31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000, 18000, 20000};
constexpr float kGains[12] = {6, -4, 3, -8, 5, -2, 9, -6, 4, -3, 2, -5};
constexpr float kBandwidth = 2.5f;
constexpr TCompressor2Params kCompressor{2, -15, 3, 10, 200, -1};
constexpr double kGainDb = -3;

double CpuSeconds(const timeval& user, const timeval& system) {
  return static_cast<double>(user.tv_sec + system.tv_sec) +
         static_cast<double>(user.tv_usec + system.tv_usec) / 1e6;
}

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Speech-like test material: a few tones that swell and fade, over a little noise.
std::vector<float> Material() {
  std::vector<float> samples(static_cast<size_t>(kFreq) * kSeconds * kChans);
  uint32_t noise = 22222;
  for (size_t f = 0; f < samples.size() / kChans; ++f) {
    const double t = static_cast<double>(f) / kFreq;
    const double swell = 0.5 + 0.45 * std::sin(2 * std::numbers::pi * 0.7 * t);
    for (uint32_t ch = 0; ch < kChans; ++ch) {
      noise = noise * 1664525u + 1013904223u;
      const double tones = 0.3 * std::sin(2 * std::numbers::pi * (180 + 40 * ch) * t) +
                           0.15 * std::sin(2 * std::numbers::pi * 2300 * t) +
                           0.05 * std::sin(2 * std::numbers::pi * 9000 * t);
      samples[f * kChans + ch] =
          static_cast<float>(swell * tones + 0.01 * (noise / 4294967296.0 - 0.5));
    }
  }
  return samples;
}

void Gain(uint32_t, uint32_t, void* buffer, uint32_t length, void* user) {
  const double factor = *static_cast<const double*>(user);
  auto* samples = static_cast<float*>(buffer);
  for (uint32_t i = 0; i < length / sizeof(float); ++i) {
    samples[i] = static_cast<float>(samples[i] * factor);
  }
}

// One pass of the material through a fresh chain; the CPU seconds it took.
double RunChain(const std::vector<float>& material, std::vector<float>& output) {
  const uint32_t stream = BASS_StreamCreate(kFreq, kChans, kStreamDecode, kStreamProcPush, nullptr);
  const uint32_t eq = BASS_ChannelSetFX(stream, kFxPeakEq, 49);
  for (int32_t band = 0; band < 12; ++band) {
    const TPeakEqParams record{band, kBandwidth, 0, kCentres[band], kGains[band], -1};
    if (!BASS_FXSetParameters(eq, &record)) throw std::runtime_error("equaliser refused a band");
  }
  const uint32_t compressor = BASS_ChannelSetFX(stream, kFxCompressor2, 49);
  if (!BASS_FXSetParameters(compressor, &kCompressor)) {
    throw std::runtime_error("compressor refused its parameters");
  }
  const double factor = std::pow(10.0, kGainDb / 20);
  if (BASS_ChannelSetDSP(stream, Gain, const_cast<double*>(&factor), 49) == 0) {
    throw std::runtime_error("no gain procedure");
  }

  const size_t block = static_cast<size_t>(kBlockFrames) * kChans;
  const auto blockBytes = static_cast<uint32_t>(block * sizeof(float));
  const double start = ThreadCpuSeconds();
  for (size_t at = 0; at + block <= material.size(); at += block) {
    BASS_StreamPutData(stream, material.data() + at, blockBytes);
    if (BASS_ChannelGetData(stream, output.data() + at, blockBytes) !=
        static_cast<int32_t>(blockBytes)) {
      throw std::runtime_error("the stream delivered less than was queued");
    }
  }
  const double cpu = ThreadCpuSeconds() - start;
  BASS_StreamFree(stream);
  return cpu;
}

// sox with the same chain on the same samples, as a whole process; its CPU seconds.
double RunSox(const std::string& input) {
  std::vector<std::string> argv = {"sox",  "-t", "f32", "-r", std::to_string(kFreq), "-c",
                                   std::to_string(kChans), input, "-t", "f32", "/dev/null"};
  char text[64];
  for (int band = 0; band < 12; ++band) {
    argv.insert(argv.end(), {"equalizer"});
    std::snprintf(text, sizeof text, "%g", static_cast<double>(kCentres[band]));
    argv.emplace_back(text);
    std::snprintf(text, sizeof text, "%go", static_cast<double>(kBandwidth));
    argv.emplace_back(text);
    std::snprintf(text, sizeof text, "%g", static_cast<double>(kGains[band]));
    argv.emplace_back(text);
  }
  // Attack and release in seconds; above the threshold the level rises by one third.
  std::snprintf(text, sizeof text, "%g,%g", kCompressor.attack / 1000.0,
                kCompressor.release / 1000.0);
  argv.insert(argv.end(), {"compand", text});
  std::snprintf(text, sizeof text, "-90,-90,%g,%g,0,%g", static_cast<double>(kCompressor.threshold),
                static_cast<double>(kCompressor.threshold),
                kCompressor.threshold - kCompressor.threshold / kCompressor.ratio);
  argv.emplace_back(text);
  std::snprintf(text, sizeof text, "%g", kCompressor.gain + kGainDb);
  argv.emplace_back(text);

  rusage usage{};
  const int status = WaitFor(Spawn(argv, "/dev/null"), &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("sox failed");
  return CpuSeconds(usage.ru_utime, usage.ru_stime);
}

void Compare(const std::string& folder) {
  const std::vector<float> material = Material();
  const std::string input = folder + "audio-bench-input.f32";
  {
    std::ofstream file(input, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(material.data()),
               static_cast<std::streamsize>(material.size() * sizeof(float)));
    if (!file.flush()) throw std::runtime_error("cannot write " + input);
  }

  std::vector<float> output(material.size());
  double ours = 1e9;
  double sox = 1e9;
  for (int run = 0; run < kRuns; ++run) {  // in turn, so drift of the machine hits both
    ours = std::min(ours, RunChain(material, output));
    sox = std::min(sox, RunSox(input));
  }
  std::filesystem::remove(input);

  const double oursSpeed = kSeconds / ours;
  const double soxSpeed = kSeconds / sox;
  std::printf("built-in chain (12-band equaliser, compressor, gain), %u s of 48 kHz stereo float "
              "in blocks of %u frames:\n", kSeconds, kBlockFrames);
  std::printf("  ours: %.0f x real time (%.3f CPU s, best of %d)\n", oursSpeed, ours, kRuns);
  std::printf("  sox, 12 equalizer bands and compand, whole process: %.0f x real time "
              "(%.3f CPU s, best of %d)\n", soxSpeed, sox, kRuns);
  std::printf("  goal >= %.0f x real time: %s; faster than sox: %s (%.2f x)\n", kGoal,
              oursSpeed >= kGoal ? "met" : "MISSED", oursSpeed > soxSpeed ? "met" : "MISSED",
              oursSpeed / soxSpeed);
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = argc > 1 ? argv[1] : std::filesystem::temp_directory_path().string();
  if (folder.back() != '/') folder += '/';
  try {
    Compare(folder);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "audio_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
