// Benchmarks of the station API client, with their goals:
//   insert body of a 64 MiB file: >= 1.5 x the speed of `base64 -w 76` on the same file, timed
//     in turns in the same run; peak memory <= 1.6 x file size + 32 MiB;
//   a 10,000-track playlist reply into items: <= 1.5 x the time of expat with empty handlers;
//   a 100 MiB FLAC insert to the station simulator over loopback, end to end, with the decode
//   of the whole take before it is sent: the decode's cost per minute of 48 kHz 24-bit audio
//   beside the body's encoding cost, and its share of the insert (goal < 10%).
// Run: api_bench [work folder]   (default: the system's temporary folder)

#include <FLAC/stream_encoder.h>
#include <expat.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchProcess.h"
#include "api/InsertForm.h"
#include "api/ReplyReaders.h"
#include "api/TAPI.h"
#include "api/VoiceTrackCheck.h"
#include "settings/FileIo.h"

namespace {

using namespace linkdesk;
using Clock = std::chrono::steady_clock;
constexpr double kMiB = 1024.0 * 1024.0;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

long PeakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

long CurrentRssKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Writes size pseudo-random bytes, a mebibyte at a time (the bench's own memory stays small, so
// the peak it measures afterwards is the body's).
void WriteTestFile(const std::string& path, size_t size) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  std::string block(1 << 20, '\0');
  uint64_t state = 88172645463325252ull;
  for (size_t done = 0; done < size;) {
    for (size_t i = 0; i < block.size(); i += 8) {
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      std::memcpy(&block[i], &state, 8);
    }
    const size_t n = std::min(block.size(), size - done);
    file.write(block.data(), static_cast<std::streamsize>(n));
    done += n;
  }
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void InsertBody(const std::string& folder) {
  const size_t size = 64u << 20;
  const std::string path = folder + "insert-64MiB.flac";
  WriteTestFile(path, size);

  const long before = CurrentRssKiB();
  auto form = BuildInsertForm("presenter", "linkdesk", path, 5);
  const double bodyMiB = static_cast<double>(form->Size()) / kMiB;
  const double peakMiB = static_cast<double>(PeakRssKiB() - before) / 1024.0;
  form.reset();

  // The two in turns, so a machine that others load slows both alike; medians of each and of
  // the ratios pair by pair.
  constexpr int kPairs = 9;
  std::vector<double> ours, base64, ratios;
  for (int pair = 0; pair < kPairs; ++pair) {
    auto start = Clock::now();
    form = BuildInsertForm("presenter", "linkdesk", path, 5);
    ours.push_back(Seconds(start));
    form.reset();
    start = Clock::now();
    WaitFor(Spawn({"base64", "-w", "76", path}, "/dev/null"));
    base64.push_back(Seconds(start));
    ratios.push_back(base64.back() / ours.back());
  }
  const double mb = static_cast<double>(size) / 1e6;
  const double ourRate = mb / Median(ours), base64Rate = mb / Median(base64);
  const double ratio = Median(ratios);
  const double limitMiB = 1.6 * static_cast<double>(size) / kMiB + 32;
  std::printf("insert body, 64 MiB file: %.0f MB/s (median of %d, %.3f s), body %.1f MiB\n",
              ourRate, kPairs, Median(ours), bodyMiB);
  std::printf("  base64 -w 76 of the same file, in turns with it: %.0f MB/s (%.3f s)\n", base64Rate,
              Median(base64));
  std::printf("  speed against base64 -w 76: %.2fx (median of the pairs; goal >= 1.5x: %s)\n",
              ratio, ratio >= 1.5 ? "met" : "MISSED");
  std::printf("  peak memory above start: %.1f MiB (goal <= %.1f MiB: %s)\n", peakMiB, limitMiB,
              peakMiB <= limitMiB ? "met" : "MISSED");
  std::filesystem::remove(path);
}

std::string PlaylistReply(int tracks) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<playlist>\n";
  for (int i = 0; i < tracks; ++i) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "  <TRACK CASTTITLE=\"Artist %d - Song title number %d &amp; more\" "
                  "DURATION=\"%d:%02d\" STARTTIME=\"%d:%02d:%02d\" ID=\"%d\"/>\n",
                  i % 500, i, 2 + i % 4, i % 60, (i / 3600) % 24, (i / 60) % 60, i % 60, i);
    xml += line;
  }
  return xml + "</playlist>\n";
}

void PlaylistReading() {
  const int tracks = 10000;
  const std::string xml = PlaylistReply(tracks);
  const TTimeFormat format = TTimeFormat::FromLocale();
  const int rounds = 100;

  // The two are timed in turns and the best of each kept, so a busy machine hurts both alike.
  double ours = 1e9, bare = 1e9;
  size_t items = 0;
  for (int i = 0; i < rounds; ++i) {
    auto start = Clock::now();
    items = ReadPlaylist(xml, format).size();
    ours = std::min(ours, Seconds(start));

    start = Clock::now();
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(
        parser, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
    XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1);
    XML_ParserFree(parser);
    bare = std::min(bare, Seconds(start));
  }
  const double ratio = ours / bare;
  std::printf("playlist reply, %d tracks (%.1f MiB): %.0f tracks/s (%.2f ms), items %zu\n", tracks,
              static_cast<double>(xml.size()) / kMiB, tracks / ours, ours * 1e3, items);
  std::printf("  expat with empty handlers: %.2f ms; ratio %.2f (goal <= 1.5: %s)\n", bare * 1e3,
              ratio, ratio <= 1.5 ? "met" : "MISSED");
}

// Runs callbacks straight on the request's thread: the bench has no UI thread to wait for.
class InlineDispatcher : public UiDispatcher {
 public:
  bool RunAndWait(std::function<void()> task) override {
    task();
    return true;
  }
  void Post(std::function<void()> task) override { task(); }
  bool IsUiThread() const override { return true; }
};

struct TEncoderFree {
  void operator()(FLAC__StreamEncoder* encoder) const { FLAC__stream_encoder_delete(encoder); }
};

// A take as the recorder writes it (48 kHz, stereo, 24 bits, level 5) of noise, at least size
// bytes large; its length in minutes.
double WriteNoiseTake(const std::string& path, size_t size) {
  constexpr uint32_t kRate = 48000;
  std::vector<FLAC__int32> second(size_t{kRate} * 2);
  uint64_t state = 88172645463325252ull;
  for (FLAC__int32& sample : second) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    sample = static_cast<FLAC__int32>(state % 15000000) - 7500000;
  }
  std::unique_ptr<FLAC__StreamEncoder, TEncoderFree> encoder(FLAC__stream_encoder_new());
  FLAC__stream_encoder_set_channels(encoder.get(), 2);
  FLAC__stream_encoder_set_bits_per_sample(encoder.get(), 24);
  FLAC__stream_encoder_set_sample_rate(encoder.get(), kRate);
  FLAC__stream_encoder_set_compression_level(encoder.get(), 5);
  if (FLAC__stream_encoder_init_file(encoder.get(), path.c_str(), nullptr, nullptr) !=
      FLAC__STREAM_ENCODER_INIT_STATUS_OK) {
    throw std::runtime_error("cannot create " + path);
  }
  uint64_t seconds = 0;
  for (; seconds * kRate * 2 * 3 < size; ++seconds) {  // noise hardly compresses
    if (!FLAC__stream_encoder_process_interleaved(encoder.get(), second.data(), kRate))
      throw std::runtime_error("cannot encode " + path);
  }
  if (!FLAC__stream_encoder_finish(encoder.get()))
    throw std::runtime_error("cannot finish " + path);
  return static_cast<double>(seconds) / 60;
}

// The best of three runs of task, in seconds.
template <typename Task>
double BestOfThree(const Task& task) {
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    const auto start = Clock::now();
    task();
    best = std::min(best, Seconds(start));
  }
  return best;
}

// One insert of path with the upload's whole decode, as the main window sends it; seconds.
double Insert(const std::string& path, int port) {
  auto settings = std::make_shared<TSettings>();
  settings->Server = "127.0.0.1";
  settings->Port = port;
  settings->User = "presenter";
  settings->Pass = "linkdesk";
  TAPI::TEnvironment environment;
  environment.Settings = settings;
  environment.Dispatcher = std::make_shared<InlineDispatcher>();

  std::mutex mutex;
  std::condition_variable done;
  bool finished = false, success = false;
  std::string error;
  const auto start = Clock::now();
  TAPI* api = TAPI::Create(
      [&](TAPI& sender) {
        std::lock_guard lock(mutex);
        finished = true;
        success = sender.Success();
        error = sender.Error();
        done.notify_all();
      },
      environment);
  api->SetBodyCheck([](const TInsertFormSource::TReader& read) { DecodeVoiceTrack(read, "take"); });
  api->InsertVoiceTrack(2, path);
  {
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return finished; });
  }
  if (!success) throw std::runtime_error("the insert failed: " + error);
  return Seconds(start);
}

void InsertEndToEnd(const std::string& folder) {
  const size_t size = 100u << 20;
  const std::string path = folder + "insert-100MiB.flac";
  const double minutes = WriteNoiseTake(path, size);
  const double mib = static_cast<double>(std::filesystem::file_size(path)) / kMiB;

  const double check = BestOfThree([&] {
    TReadOnlyFile file(path);
    DecodeVoiceTrack([&](char* buffer, size_t bytes) { return file.Read(buffer, bytes); }, "take");
  });
  const double encoding =
      BestOfThree([&] { BuildInsertForm("presenter", "linkdesk", path, 2).reset(); });

  const std::string simOutput = folder + "station-sim.out";
  const std::string store = folder + "station-sim-store";
  std::filesystem::create_directories(store);
  const auto [sim, port] =
      SpawnStationSim(LINKDESK_STATION_SIM_BUILT, {"--store", store}, simOutput);
  double total = 0;
  try {
    total = BestOfThree([&, port = port] { Insert(path, port); });
  } catch (...) {
    kill(sim, SIGTERM);
    WaitFor(sim);
    throw;
  }
  kill(sim, SIGTERM);
  WaitFor(sim);

  std::printf("insert of a %.1f MiB take (%.2f min of 48 kHz 24-bit stereo) to the simulator:\n",
              mib, minutes);
  std::printf("  whole decode before sending: %.3f s, %.1f ms per minute of audio (%.0f MB/s)\n",
              check, check * 1e3 / minutes, mib * kMiB / 1e6 / check);
  std::printf("  body encoding:               %.3f s, %.1f ms per minute of audio (%.0f MB/s)\n",
              encoding, encoding * 1e3 / minutes, mib * kMiB / 1e6 / encoding);
  std::printf("  end to end over loopback, decode included: %.2f s (best of 3)\n", total);
  std::printf("  decode's share of the insert: %.1f%% (goal < 10%%: %s)\n", check / total * 100,
              check / total < 0.1 ? "met" : "MISSED");
  std::filesystem::remove_all(store);
  std::filesystem::remove(simOutput);
  std::filesystem::remove(path);
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = argc > 1 ? argv[1] : std::filesystem::temp_directory_path().string();
  if (folder.back() != '/') folder += '/';
  try {
    InsertBody(folder);  // first: its peak memory is measured from the process's own start
    PlaylistReading();
    InsertEndToEnd(folder);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "api_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
