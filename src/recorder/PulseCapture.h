#pragma once
// Captures a source of the PulseAudio sound server (or PipeWire's Pulse server) as 32-bit float
// samples at a fixed rate, mono or stereo as the source offers, in blocks of at most 10 ms.
//
// Threading: the constructor connects on the calling thread and raises ERecorderError when no
// server answers or the source does not exist; then the capture runs on a thread of its own,
// which calls the block handler for every block and, when the server vanishes or stops
// delivering sound, the end handler once with a text for the user. The destructor stops the
// thread and waits for it; it never calls the handlers. The server is never started for us.

#include <pulse/mainloop.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

struct pa_context;
struct pa_stream;

namespace linkdesk {

struct TCaptureOptions {
  std::string DeviceId;  // the source's name; empty or ":default": the server's default source
  uint32_t SampleRate = 48000;
  std::chrono::milliseconds ConnectTimeout{3000};
  std::chrono::milliseconds StallTimeout{5000};  // no sound for this long: the server is stuck
  std::chrono::milliseconds BlockDuration{10};
};

class TPulseCapture {
 public:
  using BlockHandler = std::function<void(const float* samples, uint32_t frames)>;
  using EndHandler = std::function<void(const std::string& reason)>;

  TPulseCapture(const TCaptureOptions& options, BlockHandler onBlock, EndHandler onEnd);
  ~TPulseCapture();
  TPulseCapture(const TPulseCapture&) = delete;
  TPulseCapture& operator=(const TPulseCapture&) = delete;

  uint32_t SampleRate() const { return sampleRate_; }
  uint32_t Channels() const { return channels_; }
  // The source's description as the server shows it.
  const std::string& SourceDescription() const { return description_; }

 private:
  void Connect(const TCaptureOptions& options);
  void OpenSource(const TCaptureOptions& options);
  // Runs the loop on the calling thread until done() or the deadline; false at the deadline.
  bool IterateUntil(const std::function<bool()>& done, std::chrono::steady_clock::time_point end);
  void Run();
  void Release();
  static void OnRead(pa_stream* stream, size_t bytes, void* self);

  BlockHandler onBlock_;
  EndHandler onEnd_;
  std::chrono::milliseconds stallTimeout_;
  uint32_t sampleRate_ = 0;
  uint32_t channels_ = 0;
  uint32_t blockFrames_ = 0;  // the most frames handed over at once
  std::string description_;
  pa_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  std::vector<float> silence_;  // stands in for holes in the stream
  std::chrono::steady_clock::time_point lastSound_;
  bool delivering_ = false;  // set before the thread starts; only then are blocks handed over
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace linkdesk
