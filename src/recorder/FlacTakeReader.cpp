/*
 * Decodes a whole take into interleaved float samples with libFLAC, with MD5 checking on. The
 * STREAMINFO callback records the format and reserves room, the frame callback scales and appends
 * the samples, and the error callback flags a failure. ReadFlacTake accepts the result only if
 * every one of those steps succeeded and the header's length was met.
 */
#include "recorder/FlacTakeReader.h"

#include <FLAC/stream_decoder.h>


#include "recorder/RecorderError.h"
#include "util/FlacDecoder.h"

namespace linkdesk {
namespace {

struct Decoding {
  TDecodedTake Take;
  bool Failed = false;
};

FLAC__StreamDecoderWriteStatus OnFrame(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                       const FLAC__int32* const buffer[], void* data) {
  auto* decoding = static_cast<Decoding*>(data);
  TDecodedTake& take = decoding->Take;
  const uint32_t channels = frame->header.channels;
  // Channels is still 0 when no STREAMINFO came before the frame; a differing channel count also
  // aborts.
  if (take.Channels == 0 || channels != take.Channels) {
    decoding->Failed = true;
    return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
  }
  // Maps the sample size's full range onto -1 to 1: at 16 bits the scale is 1/32768, so -32768
  // becomes -1.0.
  const double scale = 1.0 / static_cast<double>(1u << (frame->header.bits_per_sample - 1));
  for (uint32_t i = 0; i < frame->header.blocksize; ++i) {
    for (uint32_t c = 0; c < channels; ++c) {
      // Interleaved: all channels of one instant come before the next.
      take.Samples.push_back(static_cast<float>(buffer[c][i] * scale));
    }
  }
  return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void OnMetadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* data) {
  if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO) return;
  TDecodedTake& take = static_cast<Decoding*>(data)->Take;
  take.SampleRate = metadata->data.stream_info.sample_rate;
  take.Channels = metadata->data.stream_info.channels;
  take.BitsPerSample = metadata->data.stream_info.bits_per_sample;
  take.TotalFrames = metadata->data.stream_info.total_samples;
  // Room for the announced samples, so appending frames does not reallocate.
  take.Samples.reserve(static_cast<size_t>(take.TotalFrames * take.Channels));
}

void OnError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* data) {
  static_cast<Decoding*>(data)->Failed = true;
}

}  // namespace

TDecodedTake ReadFlacTake(const std::string& path) {
  TFlacDecoder decoder(FLAC__stream_decoder_new());
  if (!decoder) throw ERecorderError("Cannot start the FLAC decoder.");
  // libFLAC takes settings only before init.
  FLAC__stream_decoder_set_md5_checking(decoder.get(), true);
  Decoding decoding;
  if (FLAC__stream_decoder_init_file(decoder.get(), path.c_str(), &OnFrame, &OnMetadata, &OnError,
                                     &decoding) != FLAC__STREAM_DECODER_INIT_STATUS_OK) {
    throw ERecorderError("Cannot open the take (" + path + ").");
  }
  const bool decoded = FLAC__stream_decoder_process_until_end_of_stream(decoder.get());
  // With MD5 checking on, finish reports a mismatch between the decoded audio and the header's
  // digest.
  const bool md5Matches = FLAC__stream_decoder_finish(decoder.get());
  if (!decoded || decoding.Failed || !md5Matches || decoding.Take.SampleRate == 0 ||
      decoding.Take.Frames() != decoding.Take.TotalFrames) {
    throw ERecorderError("The take (" + path + ") is not a complete FLAC file.");
  }
  return std::move(decoding.Take);
}

}  // namespace linkdesk
