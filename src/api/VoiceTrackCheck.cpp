/*
 * Checks voice-track FLAC files with libFLAC's stream decoder, driven through one TReading record
 * that the read, write, metadata and error callbacks fill while the decoder runs. Check judges
 * that record only after the decoder has finished. CheckVoiceTrack opens a file by path and stops
 * after the metadata. DecodeVoiceTrack decodes every frame through the caller's reader and adds
 * the damage, length and MD5 checks. A read error is caught inside the callback, kept, and raised
 * after finish, so it never crosses the C decoder. The checks run in a fixed order, so a file with
 * several faults is refused for the first.
 */
#include "api/VoiceTrackCheck.h"

#include <FLAC/stream_decoder.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <system_error>

#include "settings/FileIo.h"
#include "util/FlacDecoder.h"
#include "util/Utf8Path.h"

namespace linkdesk {
namespace {

// State shared between Check and the four decoder callbacks through the client-data pointer; it
// lives on Check's stack for the whole decode.
struct TReading {
  const TVoiceTrackReader* Read = nullptr;
  bool Whole = false;            // decode the audio too, not only the metadata
  std::exception_ptr ReadError;  // of a failed read, raised once the decoder has stopped
  bool Lost = false;             // the decoder met bytes it can't decode
  bool HasInfo = false;
  TVoiceTrackFacts Facts;
  uint64_t Decoded = 0;               // samples per channel decoded so far
  std::optional<uint64_t> DamagedAt;  // sample where the first undecodable frame began
  bool AtEnd = false;                 // the reader has said the file ends
  bool CutShort = false;              // the first undecodable frame met the file's end
};

FLAC__StreamDecoderReadStatus Read(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes,
                                   void* data) {
  auto& reading = *static_cast<TReading*>(data);
  // Without a signature the decoder would hunt through the whole file for one; past a damaged
  // frame the file is refused anyway.
  if (reading.Lost) return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
  size_t n = 0;
  try {
    // Only std::system_error is caught and held; a return of 0 is taken as the file's end, as the
    // reader's contract says.
    n = (*reading.Read)(reinterpret_cast<char*>(buffer), *bytes);
  } catch (const std::system_error&) {
    reading.ReadError = std::current_exception();
    return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
  }
  *bytes = n;
  // Kept so that Error can tell damage that meets the file's end, a truncated file, from damage
  // inside it.
  reading.AtEnd = n == 0;
  return n == 0 ? FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM
                : FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
}

FLAC__StreamDecoderWriteStatus Write(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                     const FLAC__int32* const[], void* data) {
  auto& reading = *static_cast<TReading*>(data);
  // Only counted: libFLAC sums the samples into the MD5 itself.
  if (!reading.Whole) return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
  // blocksize counts samples per channel in this frame, so Decoded compares directly with
  // STREAMINFO's total_samples.
  reading.Decoded += frame->header.blocksize;
  return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void Metadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* data) {
  // Only STREAMINFO is used; every other metadata block is ignored.
  if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO) return;
  auto& reading = *static_cast<TReading*>(data);
  reading.HasInfo = true;
  reading.Facts.SampleRate = metadata->data.stream_info.sample_rate;
  reading.Facts.Channels = metadata->data.stream_info.channels;
  // total_samples is 0 when the encoder did not record the length; Check refuses that.
  reading.Facts.TotalSamples = metadata->data.stream_info.total_samples;
}

void Error(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* data) {
  auto& reading = *static_cast<TReading*>(data);
  reading.Lost = true;
  // Only the first error after STREAMINFO gets a position. An error before it leaves HasInfo
  // false, and the file is refused as not FLAC. Setting Lost makes the next Read abort.
  if (reading.HasInfo && !reading.DamagedAt) {
    reading.DamagedAt = reading.Decoded;
    reading.CutShort = reading.AtEnd;
  }
}

std::string Duration(uint64_t samples, uint32_t rate) {
  // Channels play no part in the duration, so 0 is passed; 66150 samples at 44100 Hz round to 2
  // seconds, "0:02".
  return FormatDuration(TVoiceTrackFacts{rate, 0, samples}.DurationSeconds());
}

TVoiceTrackFacts Check(const TVoiceTrackReader& read, const std::string& name, bool whole) {
  TReading reading;
  reading.Read = &read;
  reading.Whole = whole;
  TFlacDecoder decoder(FLAC__stream_decoder_new());
  if (!decoder) throw std::bad_alloc();
  // Compared only where STREAMINFO holds an MD5: libFLAC skips an all-zero one.
  FLAC__stream_decoder_set_md5_checking(decoder.get(), whole);
  if (FLAC__stream_decoder_init_stream(decoder.get(), Read, nullptr, nullptr, nullptr, nullptr,
                                       Write, Metadata, Error,
                                       &reading) != FLAC__STREAM_DECODER_INIT_STATUS_OK) {
    throw std::bad_alloc();  // with every callback given, only memory can be missing
  }
  if (whole) {
    FLAC__stream_decoder_process_until_end_of_stream(decoder.get());
  } else {
    FLAC__stream_decoder_process_until_end_of_metadata(decoder.get());
  }
  // finish returns false when MD5 checking was on and did not match. The read error is raised only
  // after this call, so the decoder has stopped before the exception leaves.
  const bool md5Matches = FLAC__stream_decoder_finish(decoder.get());
  if (reading.ReadError) std::rethrow_exception(reading.ReadError);

  const TVoiceTrackFacts& facts = reading.Facts;
  // Covers an empty file, a file that is not FLAC, and damage met before STREAMINFO.
  if (!reading.HasInfo) throw EVoiceTrackRefused(name + " is not a FLAC file.");
  if (facts.SampleRate == 0) {
    throw EVoiceTrackRefused(name + " is a damaged FLAC file: its sample rate is 0.");
  }
  if (facts.TotalSamples == 0) {
    throw EVoiceTrackRefused(name +
                             " does not state its length (or is empty), so the station could "
                             "not schedule it. Please save it again with the recorder.");
  }
  // The metadata-only check ends here; everything below needs decoded samples.
  if (!whole) return facts;
  const std::string stated = Duration(facts.TotalSamples, facts.SampleRate);
  // Damage that met the file's end is left to the length check below, which reports the file as
  // incomplete rather than damaged.
  if (reading.DamagedAt && !reading.CutShort) {
    throw EVoiceTrackRefused(name + " is damaged: its audio can't be read from " +
                             Duration(*reading.DamagedAt, facts.SampleRate) + " on (of " + stated +
                             "), so it would not sound as recorded.");
  }
  // For example, TotalSamples 441000 at 44100 Hz ("0:10") with 220500 decoded ("0:05") lands here.
  if (reading.Decoded < facts.TotalSamples) {
    throw EVoiceTrackRefused(name + " is incomplete: it should last " + stated + ", but only " +
                             Duration(reading.Decoded, facts.SampleRate) +
                             " of it is there. It may have been cut short while it was saved "
                             "or copied.");
  }
  if (reading.Decoded > facts.TotalSamples) {
    throw EVoiceTrackRefused(name + " is damaged: it states a length of " + stated + " but holds " +
                             Duration(reading.Decoded, facts.SampleRate) + " of audio.");
  }
  if (!md5Matches) {
    throw EVoiceTrackRefused(name +
                             " is damaged: its audio does not match the checksum recorded "
                             "with it.");
  }
  return facts;
}

}  // namespace

int64_t TVoiceTrackFacts::DurationSeconds() const {
  if (SampleRate == 0) return 0;
  // Adding half the rate rounds to the nearest second: 44100 Hz and 66150 samples give (66150 +
  // 22050) / 44100 = 2.
  return static_cast<int64_t>((TotalSamples + SampleRate / 2) / SampleRate);
}

TVoiceTrackFacts CheckVoiceTrack(const std::string& path) {
  // The reader lambda below holds file by reference; both live until Check returns.
  TReadOnlyFile file(path, SymlinkRule::Follow, FileErrors::System);
  const TVoiceTrackReader read = [&file](char* buffer, size_t size) {
    return file.Read(buffer, size);
  };
  // Only the file's name, without its folder, goes into the refusal texts.
  return Check(read, PathUtf8(Utf8Path(path).filename()), false);
}

TVoiceTrackFacts DecodeVoiceTrack(const TVoiceTrackReader& read, const std::string& name) {
  return Check(read, name, true);
}

std::string FormatDuration(int64_t seconds) {
  char text[32];
  // Below an hour the minutes are not padded, so 125 gives "2:05". From 3600 on the hours lead, so
  // 3725 gives "1:02:05".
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
