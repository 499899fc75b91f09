/*
 * Plays a decoded take through a simple PulseAudio connection on a worker thread, writing 50 ms
 * pieces and publishing after each the frame being heard for PlayedFrames.
 */
#include "recorder/PulsePlayback.h"

#include <pulse/error.h>

#include <algorithm>

#include "recorder/RecorderError.h"

namespace linkdesk {

TPulsePlayback::TPulsePlayback(TDecodedTake take) : take_(std::move(take)) {
  const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, take_.SampleRate,
                            static_cast<uint8_t>(take_.Channels)};
  int error = 0;
  connection_ = pa_simple_new(nullptr, "takebooth", PA_STREAM_PLAYBACK, nullptr, "Take", &format,
                              nullptr, nullptr, &error);
  if (connection_ == nullptr) {
    throw ERecorderError(std::string("The take cannot be played back: ") + pa_strerror(error) +
                         ".");
  }
  thread_ = std::thread(&TPulsePlayback::Run, this);
}

TPulsePlayback::~TPulsePlayback() {
  stopping_.store(true);
  thread_.join();
  pa_simple_free(connection_);
}

void TPulsePlayback::Run() {
  // Samples per piece: at 48000 Hz stereo, 2400 frames or 4800 floats.
  const size_t piece = static_cast<size_t>(take_.SampleRate / 20) * take_.Channels;
  int error = 0;
  for (size_t at = 0; at < take_.Samples.size() && !stopping_.load(); at += piece) {
    const size_t count = std::min(piece, take_.Samples.size() - at);
    // The write blocks until the server takes the piece, which paces the loop; a failed write ends
    // playback.
    if (pa_simple_write(connection_, take_.Samples.data() + at, count * sizeof(float), &error) < 0) {
      break;
    }
    const uint64_t handed = (at + count) / take_.Channels;
    const pa_usec_t latency = pa_simple_get_latency(connection_, &error);
    // Latency to frames: 20000 µs at 48000 Hz is 960 frames still held; an unknown latency counts
    // as none.
    const uint64_t held = latency == static_cast<pa_usec_t>(-1)
                              ? 0
                              : static_cast<uint64_t>(latency) * take_.SampleRate / 1000000;
    played_.store(handed > held ? handed - held : 0);
  }
  // A stop discards what the server still holds; a finished take is drained so its end is heard
  // before Playing turns false.
  if (stopping_.load()) {
    pa_simple_flush(connection_, &error);
  } else {
    pa_simple_drain(connection_, &error);
  }
  playing_.store(false);
}

}  // namespace linkdesk
