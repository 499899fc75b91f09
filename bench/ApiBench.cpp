// Benchmarks of the station API client, with their goals:
//   insert body of a 64 MiB file: >= 1 GB/s, peak memory <= 1.6 x file size + 32 MiB
//     (beside it, for comparison, `base64 -w 76` of the same file);
//   a 10,000-track playlist reply into items: <= 1.5 x the time of expat with empty handlers;
//   a 100 MiB FLAC insert to the station simulator over loopback, end to end.
// Run: api_bench [work folder]   (default: the system's temporary folder)

#include <expat.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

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

// Writes size pseudo-random bytes after head, a mebibyte at a time (the bench's own memory
// stays small, so the peak it measures afterwards is the body's).
void WriteTestFile(const std::string& path, size_t size, const std::string& head = {}) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << head;
  std::string block(1 << 20, '\0');
  uint64_t state = 88172645463325252ull;
  for (size_t done = head.size(); done < size;) {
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

void InsertBody(const std::string& folder) {
  const size_t size = 64u << 20;
  const std::string path = folder + "insert-64MiB.flac";
  WriteTestFile(path, size);

  const long before = CurrentRssKiB();
  auto start = Clock::now();
  auto form = BuildInsertForm("presenter", "linkdesk", path, 5);
  double best = Seconds(start);
  const double bodyMiB = static_cast<double>(form->Size()) / kMiB;
  const double peakMiB = static_cast<double>(PeakRssKiB() - before) / 1024.0;
  form.reset();
  for (int run = 0; run < 4; ++run) {
    start = Clock::now();
    form = BuildInsertForm("presenter", "linkdesk", path, 5);
    best = std::min(best, Seconds(start));
    form.reset();
  }
  const double limitMiB = 1.6 * static_cast<double>(size) / kMiB + 32;
  std::printf("insert body, 64 MiB file: %.0f MB/s (best of 5, %.3f s), body %.1f MiB\n",
              static_cast<double>(size) / 1e6 / best, best, bodyMiB);
  std::printf("  peak memory above start: %.1f MiB (goal <= %.1f MiB: %s)\n", peakMiB, limitMiB,
              peakMiB <= limitMiB ? "met" : "MISSED");
  std::printf("  speed goal >= 1000 MB/s: %s\n",
              static_cast<double>(size) / 1e6 / best >= 1000 ? "met" : "MISSED");

  double base64Best = 1e9;
  for (int run = 0; run < 3; ++run) {
    start = Clock::now();
    WaitFor(Spawn({"base64", "-w", "76", path}, "/dev/null"));
    base64Best = std::min(base64Best, Seconds(start));
  }
  std::printf("  for comparison, base64 -w 76 of the same file: %.0f MB/s (%.3f s)\n",
              static_cast<double>(size) / 1e6 / base64Best, base64Best);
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

std::string MakeFlacHead(uint64_t seconds) {
  const uint64_t rate = 44100;
  std::string head = "fLaC";
  head += std::string("\x80\x00\x00\x22", 4);
  const auto put = [&](uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) head += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(4096, 2);
  put(4096, 2);
  put(0, 6);
  put((rate << 44) | (uint64_t{1} << 41) | (uint64_t{15} << 36) | (rate * seconds), 8);
  head += std::string(16, '\0');
  return head;
}

void InsertEndToEnd(const std::string& folder) {
  const size_t size = 100u << 20;
  const std::string path = folder + "insert-100MiB.flac";
  WriteTestFile(path, size, MakeFlacHead(600));
  const std::string simOutput = folder + "station-sim.out";
  const std::string store = folder + "station-sim-store";
  std::filesystem::create_directories(store);
  const auto [sim, port] =
      SpawnStationSim(LINKDESK_STATION_SIM_BUILT, {"--store", store}, simOutput);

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
  api->InsertVoiceTrack(2, path);
  const double encoded = Seconds(start);
  {
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return finished; });
  }
  const double total = Seconds(start);
  std::printf(
      "insert of a 100 MiB FLAC to the simulator over loopback: %s, %.2f s end to end "
      "(%.0f MB/s; on the calling thread %.3f s, the rest on the request's)\n",
      success ? "OK" : ("FAILED: " + error).c_str(), total, static_cast<double>(size) / 1e6 / total,
      encoded);
  kill(sim, SIGTERM);
  WaitFor(sim);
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
