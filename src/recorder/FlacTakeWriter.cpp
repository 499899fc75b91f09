#include "recorder/FlacTakeWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "recorder/RecorderError.h"
#include "recorder/TakeName.h"

namespace linkdesk {
namespace {

constexpr double kFullScale = 8388608.0;  // 2^23
constexpr FLAC__int32 kMaxSample = 8388607;
constexpr FLAC__int32 kMinSample = -8388608;

FLAC__int32 ToSample(float value) {
  const double scaled = std::nearbyint(static_cast<double>(value) * kFullScale);
  if (!(scaled < kMaxSample)) return std::isnan(scaled) ? 0 : kMaxSample;
  if (scaled < kMinSample) return kMinSample;
  return static_cast<FLAC__int32>(scaled);
}

void SyncFolderOf(const std::string& path) {
  const int folder = ::open(std::filesystem::path(path).parent_path().c_str(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;  // the rename itself succeeded; durability is best effort here
  ::fsync(folder);
  ::close(folder);
}

}  // namespace

TFlacTakeWriter::TFlacTakeWriter(std::string path, uint32_t sampleRate, uint32_t channels)
    : path_(std::move(path)), partialPath_(path_ + ".part"), channels_(channels) {
  fd_ = ::open(partialPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd_ < 0) Fail("Cannot create the take", errno);
  encoder_ = FLAC__stream_encoder_new();
  if (encoder_ == nullptr) {
    CloseFile();
    std::filesystem::remove(partialPath_);
    throw ERecorderError("Cannot start the FLAC encoder.");
  }
  FLAC__stream_encoder_set_channels(encoder_, channels);
  FLAC__stream_encoder_set_bits_per_sample(encoder_, kTakeBitsPerSample);
  FLAC__stream_encoder_set_sample_rate(encoder_, sampleRate);
  FLAC__stream_encoder_set_compression_level(encoder_, 5);
  const FLAC__StreamEncoderInitStatus status = FLAC__stream_encoder_init_stream(
      encoder_, &OnWrite, &OnSeek, &OnTell, nullptr, this);
  if (status != FLAC__STREAM_ENCODER_INIT_STATUS_OK) {
    const std::string reason = FLAC__StreamEncoderInitStatusString[status];
    FLAC__stream_encoder_delete(encoder_);
    encoder_ = nullptr;
    CloseFile();
    std::filesystem::remove(partialPath_);
    throw ERecorderError("Cannot start the FLAC encoder: " + reason + ".");
  }
}

TFlacTakeWriter::~TFlacTakeWriter() {
  if (encoder_ != nullptr) FLAC__stream_encoder_delete(encoder_);
  CloseFile();
  if (!kept_) {
    std::error_code ignored;  // a partial file that is already gone needs no removal
    std::filesystem::remove(partialPath_, ignored);
  }
}

void TFlacTakeWriter::Write(const float* samples, uint32_t frames) {
  if (finished_) throw ERecorderError("The take is already complete.");
  const size_t count = static_cast<size_t>(frames) * channels_;
  if (converted_.size() < count) converted_.resize(count);
  std::transform(samples, samples + count, converted_.begin(), &ToSample);
  if (!FLAC__stream_encoder_process_interleaved(encoder_, converted_.data(), frames)) {
    Fail("Cannot write the take", writeError_);
  }
  frames_ += frames;
}

void TFlacTakeWriter::Finish() {
  if (finished_) return;
  finished_ = true;
  const bool encoded = FLAC__stream_encoder_finish(encoder_);
  if (!encoded) Fail("Cannot write the take", writeError_);
  if (::fsync(fd_) != 0) Fail("Cannot write the take", errno);
  if (::close(std::exchange(fd_, -1)) != 0) Fail("Cannot write the take", errno);
}

std::string TFlacTakeWriter::Keep() {
  Finish();
  for (std::string target = path_;; target = UnusedTakePath(
                                         std::filesystem::path(path_).parent_path().string(),
                                         std::filesystem::path(path_).filename().string())) {
    if (::renameat2(AT_FDCWD, partialPath_.c_str(), AT_FDCWD, target.c_str(),
                    RENAME_NOREPLACE) == 0) {
      kept_ = true;
      path_ = target;
      SyncFolderOf(path_);
      return path_;
    }
    if (errno != EEXIST) Fail("Cannot keep the take", errno);
  }
}

void TFlacTakeWriter::Discard() {
  if (encoder_ != nullptr) {
    FLAC__stream_encoder_delete(encoder_);
    encoder_ = nullptr;
  }
  finished_ = true;
  CloseFile();
  if (::unlink(partialPath_.c_str()) != 0 && errno != ENOENT) {
    Fail("Cannot remove the take", errno);
  }
}

FLAC__StreamEncoderWriteStatus TFlacTakeWriter::OnWrite(const FLAC__StreamEncoder*,
                                                        const FLAC__byte* data, size_t bytes,
                                                        uint32_t, uint32_t, void* self) {
  auto* writer = static_cast<TFlacTakeWriter*>(self);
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
  std::string message = what + " (" + std::filesystem::path(path_).filename().string() + ")";
  if (errorNumber != 0) {
    message += ": ";
    message += std::strerror(errorNumber);
  } else if (encoder_ != nullptr) {
    message += ": ";
    message += FLAC__stream_encoder_get_resolved_state_string(encoder_);
  }
  throw ERecorderError(message + ".");
}

void TFlacTakeWriter::CloseFile() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

}  // namespace linkdesk
