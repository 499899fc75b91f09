/*
 * Captures one PulseAudio source into float blocks handed to a callback. The constructor runs
 * Connect then OpenSource on the calling thread, each driving the private main loop through
 * IterateUntil until a state is reached or the connect timeout passes, and releases everything if
 * either throws. Afterwards Run owns the loop on its own thread: dispatch triggers OnRead, which
 * splits the stream's data into blocks for onBlock_ and stamps lastSound_. Run watches for a lost
 * server or a stall and reports it once through onEnd_. The destructor raises stopping_, wakes the
 * loop, joins and calls Release.
 */
#include "recorder/PulseCapture.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/stream.h>

#include <algorithm>

#include "config/SoundDevices.h"
#include "recorder/RecorderError.h"

namespace linkdesk {
namespace {

using Clock = std::chrono::steady_clock;

// Longest single wait of the loop, so the deadline, stopping_ and the stall check are looked at
// least every 100 ms.
constexpr auto kLoopWakeUp = std::chrono::milliseconds(100);

bool ContextEnded(pa_context* context) {
  const pa_context_state_t state = pa_context_get_state(context);
  return state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED;
}

bool StreamEnded(pa_stream* stream) {
  const pa_stream_state_t state = pa_stream_get_state(stream);
  return state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED;
}

struct SourceLookup {
  bool Done = false;
  bool Found = false;
  uint32_t Channels = 0;
  std::string Description;
};

// Called once for the source found and again with eol non-zero at the end or on an error, so Done
// is reached either way and Found stays false when nothing came.
void OnSourceInfo(pa_context*, const pa_source_info* info, int eol, void* data) {
  auto* lookup = static_cast<SourceLookup*>(data);
  if (eol != 0) {
    lookup->Done = true;
  } else if (info != nullptr) {
    lookup->Found = true;
    lookup->Channels = info->sample_spec.channels;
    // The name stands in when the server gives no description.
    lookup->Description = info->description != nullptr ? info->description : info->name;
  }
}

}  // namespace

TPulseCapture::TPulseCapture(const TCaptureOptions& options, BlockHandler onBlock,
                             EndHandler onEnd)
    : onBlock_(std::move(onBlock)), onEnd_(std::move(onEnd)), stallTimeout_(options.StallTimeout),
      sampleRate_(options.SampleRate) {
  try {
    Connect(options);
    OpenSource(options);
  } catch (...) {
    Release();
    throw;
  }
  lastSound_ = Clock::now();
  delivering_ = true;
  thread_ = std::thread(&TPulseCapture::Run, this);
}

TPulseCapture::~TPulseCapture() {
  stopping_.store(true);
  pa_mainloop_wakeup(loop_);
  thread_.join();
  Release();
}

void TPulseCapture::Connect(const TCaptureOptions& options) {
  loop_ = pa_mainloop_new();
  if (loop_ == nullptr) throw ERecorderError("Cannot start the sound server connection.");
  context_ = pa_context_new(pa_mainloop_get_api(loop_), "takebooth");
  if (context_ == nullptr) throw ERecorderError("Cannot start the sound server connection.");
  const auto deadline = Clock::now() + options.ConnectTimeout;
  // All three must hold: the request was accepted, the context settled before the deadline, and it
  // settled on READY rather than FAILED or TERMINATED. NOAUTOSPAWN keeps a missing server from
  // being started.
  const bool answered =
      pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 &&
      IterateUntil(
          [this] { return pa_context_get_state(context_) == PA_CONTEXT_READY || ContextEnded(context_); },
          deadline) &&
      pa_context_get_state(context_) == PA_CONTEXT_READY;
  if (!answered) throw ERecorderError("No sound server answers, so there is no microphone.");
}

void TPulseCapture::OpenSource(const TCaptureOptions& options) {
  const bool useDefault = options.DeviceId.empty() || options.DeviceId == kDefaultDeviceID;
  const std::string name = useDefault ? "@DEFAULT_SOURCE@" : options.DeviceId;
  const auto deadline = Clock::now() + options.ConnectTimeout;

  SourceLookup lookup;
  pa_operation* operation =
      pa_context_get_source_info_by_name(context_, name.c_str(), &OnSourceInfo, &lookup);
  if (operation != nullptr) {
    // A lookup that times out leaves Found false and reads as an absent source.
    IterateUntil([&lookup, this] { return lookup.Done || ContextEnded(context_); }, deadline);
    pa_operation_unref(operation);
  }
  if (!lookup.Found) {
    throw ERecorderError(useDefault ? std::string("The sound server has no microphone.")
                                    : "The microphone (" + options.DeviceId +
                                          ") is not connected.");
  }
  // Frames per block: 48000 Hz and 10 ms give 480; at least 1 so a tiny duration cannot stall the
  // split in OnRead.
  blockFrames_ = std::max<uint32_t>(
      1, static_cast<uint32_t>(sampleRate_ * options.BlockDuration.count() / 1000));
  // Mono or stereo only: a six-channel source records as two, one reporting none as one.
  channels_ = std::min<uint32_t>(std::max<uint32_t>(lookup.Channels, 1), 2);
  description_ = lookup.Description;

  const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, sampleRate_, static_cast<uint8_t>(channels_)};
  pa_channel_map map;
  pa_channel_map_init_auto(&map, channels_, PA_CHANNEL_MAP_DEFAULT);
  stream_ = pa_stream_new(context_, "Voice track", &format, &map);
  if (stream_ == nullptr) throw ERecorderError("The sound server refuses the recording.");
  pa_stream_set_read_callback(stream_, &TPulseCapture::OnRead, this);

  pa_buffer_attr buffer{};
  // (uint32_t)-1 lets the server choose the buffer length; fragsize asks for reads of about one
  // block, 3840 bytes for 10 ms of stereo float at 48000 Hz.
  buffer.maxlength = static_cast<uint32_t>(-1);
  buffer.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(
      static_cast<pa_usec_t>(
          std::chrono::duration_cast<std::chrono::microseconds>(options.BlockDuration).count()),
      &format));
  const bool ready =
      pa_stream_connect_record(stream_, useDefault ? nullptr : options.DeviceId.c_str(), &buffer,
                               PA_STREAM_ADJUST_LATENCY) >= 0 &&
      IterateUntil(
          [this] { return pa_stream_get_state(stream_) == PA_STREAM_READY || StreamEnded(stream_); },
          deadline) &&
      pa_stream_get_state(stream_) == PA_STREAM_READY;
  if (!ready) throw ERecorderError("The sound server refuses to record from the microphone.");
}

bool TPulseCapture::IterateUntil(const std::function<bool()>& done, Clock::time_point end) {
  while (!done()) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(end - Clock::now());
    if (left.count() <= 0) return false;
    if (pa_mainloop_prepare(loop_, static_cast<int>(std::min(left, std::chrono::microseconds(
                                                                       kLoopWakeUp)).count())) < 0 ||
        pa_mainloop_poll(loop_) < 0 || pa_mainloop_dispatch(loop_) < 0) {
      return false;
    }
  }
  return true;
}

void TPulseCapture::Run() {
  const int wakeUpUs =
      static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(kLoopWakeUp).count());
  std::string reason;
  while (!stopping_.load() && reason.empty()) {
    // A loop failure or a failed or terminated context or stream ends the capture; lastSound_ is
    // written by OnRead during dispatch on this same thread.
    if (pa_mainloop_prepare(loop_, wakeUpUs) < 0 || pa_mainloop_poll(loop_) < 0 ||
        pa_mainloop_dispatch(loop_) < 0 || ContextEnded(context_) || StreamEnded(stream_)) {
      reason = "The connection to the sound server was lost.";
    } else if (Clock::now() - lastSound_ > stallTimeout_) {
      reason = "The sound server stopped delivering sound from the microphone.";
    }
  }
  // No end handler once the destructor asked to stop, so it never reaches an owner being
  // destroyed.
  if (!reason.empty() && !stopping_.load()) onEnd_(reason);
}

void TPulseCapture::OnRead(pa_stream* stream, size_t, void* data) {
  auto* capture = static_cast<TPulseCapture*>(data);
  // Sound that arrives while the constructor still connects waits in the stream for the
  // capture thread: the handlers run on that thread only.
  if (!capture->delivering_) return;
  const size_t frameBytes = sizeof(float) * capture->channels_;
  const void* samples = nullptr;
  size_t bytes = 0;
  // Peek and drop in pairs until the stream is empty; a peek giving zero bytes ends the loop.
  while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &samples, &bytes) == 0 &&
         bytes > 0) {
    const auto frames = static_cast<uint32_t>(bytes / frameBytes);
    // A null pointer with bytes set marks a gap; silence_ grows to the largest gap seen and is
    // reused.
    if (samples == nullptr) {
      // A hole: keep the take's timing with silence.
      if (capture->silence_.size() < frames * capture->channels_) {
        capture->silence_.resize(frames * capture->channels_);
      }
      samples = capture->silence_.data();
    }
    // Sources that deliver large pieces still give the meter a block every 10 ms of sound.
    const auto* at = static_cast<const float*>(samples);
    // Example: 600 stereo frames with 480-frame blocks go out as 480 then 120.
    for (uint32_t done = 0; done < frames;) {
      const uint32_t piece = std::min(frames - done, capture->blockFrames_);
      capture->onBlock_(at + static_cast<size_t>(done) * capture->channels_, piece);
      done += piece;
    }
    // Counted after the handlers: time spent in them is no silence of the server.
    capture->lastSound_ = Clock::now();
    pa_stream_drop(stream);
  }
}

void TPulseCapture::Release() {
  if (stream_ != nullptr) {
    // The callback is cleared first so no dispatch reaches this object while it is torn down; then
    // stream, context and loop go, each before the one it was made from.
    pa_stream_set_read_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
  }
  if (context_ != nullptr) {
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
  }
  if (loop_ != nullptr) {
    pa_mainloop_free(loop_);
    loop_ = nullptr;
  }
}

}  // namespace linkdesk
