/*
 * Encodes float blocks as 24-bit FLAC into an exclusively created, flock-held partial file through
 * libFLAC's stream callbacks, which write, seek and tell on the descriptor and record any errno in
 * writeError_. Write converts and encodes each block. Finish completes the stream and syncs it;
 * after the first remembered failure it either raises or salvages the frames already on disk. Keep
 * then renames the partial file to a free take name, while Discard or the destructor removes it.
 * The lock lasts until the descriptor closes, which Keep, Discard and the destructor do last.
 */
#include "recorder/FlacTakeWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "recorder/FlacSalvage.h"
#include "recorder/RecorderError.h"
#include "recorder/TakeName.h"

namespace linkdesk {
namespace {

constexpr double kFullScale = 8388608.0;  // 2^23
constexpr FLAC__int32 kMaxSample = 8388607;
constexpr FLAC__int32 kMinSample = -8388608;

// Scales to 24 bits and rounds to nearest: 0.5 gives 4194304, and -1.0 gives exactly kMinSample.
// 1.0 gives 8388608, which is one above kMaxSample and so is clipped. The negated comparison also
// catches NaN, which becomes silence (0) rather than full scale.
FLAC__int32 ToSample(float value) {
  const double scaled = std::nearbyint(static_cast<double>(value) * kFullScale);
  if (!(scaled < kMaxSample)) return std::isnan(scaled) ? 0 : kMaxSample;
  if (scaled < kMinSample) return kMinSample;
  return static_cast<FLAC__int32>(scaled);
}

}  // namespace

TFlacTakeWriter::TFlacTakeWriter(std::string path, uint32_t sampleRate, uint32_t channels,
                                 TTakeFileOptions options)
    : path_(std::move(path)),
      partialPath_(path_ + options.PartialSuffix),
      sampleRate_(sampleRate),
      channels_(channels),
      salvageAfterFailure_(options.SalvageAfterFailure) {
  // O_EXCL makes creation fail when a partial file of that name already exists, so an interrupted
  // take is never overwritten. That failure throws here, before any encoder exists.
  fd_ = ::open(partialPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd_ < 0) Fail("Cannot create the take", errno);
  // A file system without locks only loses the telling apart of live and interrupted takes.
  ::flock(fd_, LOCK_EX | LOCK_NB);
  encoder_ = FLAC__stream_encoder_new();
  if (encoder_ == nullptr) {
    CloseFile();
    std::filesystem::remove(partialPath_);
    throw ERecorderError("Cannot start the FLAC encoder.");
  }
  // libFLAC accepts these settings only before init, so they must come first.
  FLAC__stream_encoder_set_channels(encoder_, channels);
  FLAC__stream_encoder_set_bits_per_sample(encoder_, kTakeBitsPerSample);
  FLAC__stream_encoder_set_sample_rate(encoder_, sampleRate);
  FLAC__stream_encoder_set_compression_level(encoder_, 5);
  const FLAC__StreamEncoderInitStatus status =
      FLAC__stream_encoder_init_stream(encoder_, &OnWrite, &OnSeek, &OnTell, nullptr, this);
  if (status != FLAC__STREAM_ENCODER_INIT_STATUS_OK) {
    const std::string reason = FLAC__StreamEncoderInitStatusString[status];
    FLAC__stream_encoder_delete(encoder_);
    encoder_ = nullptr;
    // A throwing constructor never runs the destructor, so each failure path here closes and
    // removes the file itself.
    CloseFile();
    std::filesystem::remove(partialPath_);
    throw ERecorderError("Cannot start the FLAC encoder: " + reason + ".");
  }
}

TFlacTakeWriter::~TFlacTakeWriter() {
  if (encoder_ != nullptr) FLAC__stream_encoder_delete(encoder_);
  if (!kept_) {
    std::error_code ignored;  // a partial file that is already gone needs no removal
    std::filesystem::remove(partialPath_, ignored);
  }
  CloseFile();  // last: while it is locked, nobody takes the file for an interrupted take
}

void TFlacTakeWriter::Write(const float* samples, uint32_t frames) {
  if (finished_) throw ERecorderError("The take is already complete.");
  if (failure_) throw ERecorderError(*failure_);
  // converted_ only grows, so steady block sizes allocate only on the first call; e.g. 480 frames
  // of 2 channels need 960 slots.
  const size_t count = static_cast<size_t>(frames) * channels_;
  if (converted_.size() < count) converted_.resize(count);
  std::transform(samples, samples + count, converted_.begin(), &ToSample);
  // The errno stored by the write callback, if any, goes into the message. Every later Write
  // throws this same text.
  if (!FLAC__stream_encoder_process_interleaved(encoder_, converted_.data(), frames)) {
    RememberFailure("Cannot write the take", writeError_);
    throw ERecorderError(*failure_);
  }
  // Counts only blocks the encoder accepted.
  frames_ += frames;
}

void TFlacTakeWriter::Finish() {
  if (finished_) return;
  // Set before anything can throw, so a second call returns at once even after an exception.
  finished_ = true;
  if (!failure_) {
    // finish answers true for an encoder that a failed write had already stopped: the write
    // callback's own record counts.
    const bool encoded = FLAC__stream_encoder_finish(encoder_);
    if (!encoded || writeError_ != 0) {
      RememberFailure("Cannot write the take", writeError_);
    } else if (::fsync(fd_) != 0) {
      RememberFailure("Cannot write the take", errno);
    }
  }
  if (!failure_) return;
  // Without salvage the take stays unkeepable, and the destructor later removes the partial file.
  if (!salvageAfterFailure_) throw ERecorderError(*failure_);
  Salvage();
}

void TFlacTakeWriter::Salvage() {
  // Deleted without finishing: libFLAC writes nothing more into the file then.
  FLAC__stream_encoder_delete(std::exchange(encoder_, nullptr));
  try {
    // From here frames_ counts only what salvage kept, so Keepable and the message follow the
    // salvaged length.
    frames_ = SalvageFlacTake(partialPath_).Frames;
  } catch (const ERecorderError& error) {
    *failure_ += " Nothing of the take could be saved: ";
    *failure_ += error.what();
    throw ERecorderError(*failure_);
  }
  if (frames_ == 0) {
    *failure_ += " Nothing had been recorded before.";
    throw ERecorderError(*failure_);
  }
  salvaged_ = true;
  // E.g. 96000 salvaged frames at 48000 Hz read "2.0 s". On success Salvage returns normally,
  // leaving failure_ set and salvaged_ true.
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f",
                static_cast<double>(frames_) / static_cast<double>(sampleRate_));
  *failure_ += " The take was saved up to there (";
  *failure_ += seconds;
  *failure_ += " s) and can be kept.";
}

std::string TFlacTakeWriter::Keep() {
  Finish();
  // A complete but empty take is refused with its own text. A failed one falls to the next check,
  // whose message names the failure.
  if (!failure_ && frames_ == 0) throw ERecorderError(kNothingRecorded);
  if (!Keepable()) throw ERecorderError(failure_.value_or("The take is not complete."));
  try {
    // The name returned may differ from the one asked for when that one is taken, so path_ adopts
    // it for Path().
    path_ = RenameToTakeName(partialPath_, path_);
  } catch (const std::system_error& error) {
    Fail("Cannot keep the take", error.code().value());
  }
  // Stops the destructor from removing the partial path.
  kept_ = true;
  CloseFile();
  return path_;
}

void TFlacTakeWriter::Discard() {
  if (encoder_ != nullptr) {
    FLAC__stream_encoder_delete(encoder_);
    encoder_ = nullptr;
  }
  finished_ = true;
  // A file that is already gone counts as removed. The descriptor keeps its lock until CloseFile.
  if (::unlink(partialPath_.c_str()) != 0 && errno != ENOENT) {
    Fail("Cannot remove the take", errno);
  }
  CloseFile();
}

FLAC__StreamEncoderWriteStatus TFlacTakeWriter::OnWrite(const FLAC__StreamEncoder*,
                                                        const FLAC__byte* data, size_t bytes,
                                                        uint32_t, uint32_t, void* self) {
  auto* writer = static_cast<TFlacTakeWriter*>(self);
  // write may store fewer bytes than asked, so it loops. EINTR is retried; any other error is
  // recorded for the message and makes the encoder stop.
  while (bytes > 0) {
    const ssize_t written = ::write(writer->fd_, data, bytes);
    if (written < 0) {
      if (errno == EINTR) continue;
      writer->writeError_ = errno;
      return FLAC__STREAM_ENCODER_WRITE_STATUS_FATAL_ERROR;
    }
    data += written;
    bytes -= static_cast<size_t>(written);
  }
  return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
}

FLAC__StreamEncoderSeekStatus TFlacTakeWriter::OnSeek(const FLAC__StreamEncoder*,
                                                      FLAC__uint64 offset, void* self) {
  auto* writer = static_cast<TFlacTakeWriter*>(self);
  // Used by the encoder when it goes back to the header at finish; a failing errno here also feeds
  // the message.
  if (::lseek(writer->fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
    writer->writeError_ = errno;
    return FLAC__STREAM_ENCODER_SEEK_STATUS_ERROR;
  }
  return FLAC__STREAM_ENCODER_SEEK_STATUS_OK;
}

FLAC__StreamEncoderTellStatus TFlacTakeWriter::OnTell(const FLAC__StreamEncoder*,
                                                      FLAC__uint64* offset, void* self) {
  auto* writer = static_cast<TFlacTakeWriter*>(self);
  const off_t position = ::lseek(writer->fd_, 0, SEEK_CUR);
  if (position < 0) {
    writer->writeError_ = errno;
    return FLAC__STREAM_ENCODER_TELL_STATUS_ERROR;
  }
  *offset = static_cast<FLAC__uint64>(position);
  return FLAC__STREAM_ENCODER_TELL_STATUS_OK;
}

void TFlacTakeWriter::Fail(const std::string& what, int errorNumber) {
  throw ERecorderError(FailureText(what, errorNumber));
}

void TFlacTakeWriter::RememberFailure(const std::string& what, int errorNumber) {
  // Only the first call sets the text; e.g. a write error followed by a finish error keeps the
  // write error's text.
  if (!failure_) failure_ = FailureText(what, errorNumber);
}

std::string TFlacTakeWriter::FailureText(const std::string& what, int errorNumber) const {
  // With an errno, the shared helper words the message with the path. Otherwise the message gives
  // the file name plus libFLAC's resolved state text while the encoder exists.
  if (errorNumber != 0) return TakeFileErrorText(what, path_, errorNumber);
  std::string message = what + " (" + std::filesystem::path(path_).filename().string() + ")";
  if (encoder_ != nullptr) {
    message += ": ";
    message += FLAC__stream_encoder_get_resolved_state_string(encoder_);
  }
  return message + ".";
}

void TFlacTakeWriter::CloseFile() {
  // The exchange sets fd_ to -1 before closing, so repeated calls from Keep, Discard and the
  // destructor close only once.
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

}  // namespace linkdesk
