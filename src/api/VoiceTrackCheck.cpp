#include "api/VoiceTrackCheck.h"

#include <FLAC/stream_decoder.h>
#include <cstdio>
#include <exception>
#include <memory>
#include <system_error>

#include "settings/FileIo.h"
#include "util/Utf8Path.h"

namespace linkdesk {
namespace {

struct TDecoderFree {
  void operator()(FLAC__StreamDecoder* decoder) const { FLAC__stream_decoder_delete(decoder); }
};

struct TReading {
  TReadOnlyFile* File = nullptr;
  std::exception_ptr ReadError;  // of a failed read, raised once the decoder has stopped
  bool Lost = false;  // the decoder met bytes that are no FLAC metadata
  bool HasInfo = false;
  TVoiceTrackFacts Facts;
};

FLAC__StreamDecoderReadStatus Read(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes,
                                   void* data) {
  auto& reading = *static_cast<TReading*>(data);
  // Without a signature the decoder would hunt through the whole file for one.
  if (reading.Lost) return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
  size_t n = 0;
  try {
    n = reading.File->Read(reinterpret_cast<char*>(buffer), *bytes);
  } catch (const std::system_error&) {
    reading.ReadError = std::current_exception();
    return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
  }
  *bytes = n;
  return n == 0 ? FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM
                : FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
}

FLAC__StreamDecoderWriteStatus Write(const FLAC__StreamDecoder*, const FLAC__Frame*,
                                     const FLAC__int32* const[], void*) {
  // Required by the decoder; never called, since decoding stops where the audio begins.
  return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
}

void Metadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* data) {
  if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO) return;
  auto& reading = *static_cast<TReading*>(data);
  reading.HasInfo = true;
  reading.Facts.SampleRate = metadata->data.stream_info.sample_rate;
  reading.Facts.Channels = metadata->data.stream_info.channels;
  reading.Facts.TotalSamples = metadata->data.stream_info.total_samples;
}

void Error(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* data) {
  static_cast<TReading*>(data)->Lost = true;
}

}  // namespace

int64_t TVoiceTrackFacts::DurationSeconds() const {
  if (SampleRate == 0) return 0;
  return static_cast<int64_t>((TotalSamples + SampleRate / 2) / SampleRate);
}

TVoiceTrackFacts CheckVoiceTrack(const std::string& path) {
  TReading reading;
  TReadOnlyFile file(path, SymlinkRule::Follow, FileErrors::System);
  reading.File = &file;

  std::unique_ptr<FLAC__StreamDecoder, TDecoderFree> decoder(FLAC__stream_decoder_new());
  if (!decoder) throw std::bad_alloc();
  if (FLAC__stream_decoder_init_stream(decoder.get(), Read, nullptr, nullptr, nullptr, nullptr,
                                       Write, Metadata, Error,
                                       &reading) != FLAC__STREAM_DECODER_INIT_STATUS_OK) {
    throw std::bad_alloc();  // with every callback given, only memory can be missing
  }
  FLAC__stream_decoder_process_until_end_of_metadata(decoder.get());
  FLAC__stream_decoder_finish(decoder.get());
  if (reading.ReadError) std::rethrow_exception(reading.ReadError);

  const std::string name = PathUtf8(Utf8Path(path).filename());
  if (!reading.HasInfo) throw EVoiceTrackRefused(name + " is not a FLAC file.");
  if (reading.Facts.SampleRate == 0) {
    throw EVoiceTrackRefused(name + " is a damaged FLAC file: its sample rate is 0.");
  }
  if (reading.Facts.TotalSamples == 0) {
    throw EVoiceTrackRefused(name +
                             " does not state its length (or is empty), so the station could "
                             "not schedule it. Please save it again with the recorder.");
  }
  return reading.Facts;
}

std::string FormatDuration(int64_t seconds) {
  char text[32];
  if (seconds < 3600) {
    std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(seconds / 60),
                  static_cast<int>(seconds % 60));
  } else {
    std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  }
  return text;
}

}  // namespace linkdesk
