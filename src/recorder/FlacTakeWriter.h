#pragma once
// A take being written as a FLAC file (24-bit, the capture's rate and channels). The sound goes
// to "<path>.part" while it is recorded; only Keep renames the complete file to its real name, so
// a crash, a vanished sound server or a full disk never leaves a half file that looks finished.
//
// Threading: one thread at a time (the capture thread writes, the UI thread finishes and keeps;
// the owner hands it over under its own lock). Errors raise ERecorderError with the file's name
// and the system's reason.

#include <FLAC/stream_encoder.h>

#include <cstdint>
#include <string>
#include <vector>

namespace linkdesk {

inline constexpr uint32_t kTakeBitsPerSample = 24;

class TFlacTakeWriter {
 public:
  // Creates path + ".part" (never over an existing file) and starts the encoder.
  TFlacTakeWriter(std::string path, uint32_t sampleRate, uint32_t channels);
  // Removes the partial file unless the take was kept.
  ~TFlacTakeWriter();
  TFlacTakeWriter(const TFlacTakeWriter&) = delete;
  TFlacTakeWriter& operator=(const TFlacTakeWriter&) = delete;

  // Encodes interleaved float samples; values beyond ±1 are clipped to full scale.
  void Write(const float* samples, uint32_t frames);
  // Completes the stream (its header gets the length) and flushes it to the disk. Once only.
  void Finish();
  // Finishes when needed, then renames the partial file to the take's name (or, when that name
  // was taken meanwhile, the next unused one) and returns the path it got.
  std::string Keep();
  // Removes the partial file.
  void Discard();

  const std::string& PartialPath() const { return partialPath_; }
  uint64_t Frames() const { return frames_; }
  bool Finished() const { return finished_; }

 private:
  static FLAC__StreamEncoderWriteStatus OnWrite(const FLAC__StreamEncoder*, const FLAC__byte* data,
                                                size_t bytes, uint32_t, uint32_t, void* self);
  static FLAC__StreamEncoderSeekStatus OnSeek(const FLAC__StreamEncoder*, FLAC__uint64 offset,
                                              void* self);
  static FLAC__StreamEncoderTellStatus OnTell(const FLAC__StreamEncoder*, FLAC__uint64* offset,
                                              void* self);
  [[noreturn]] void Fail(const std::string& what, int errorNumber);
  void CloseFile();

  std::string path_;
  std::string partialPath_;
  uint32_t channels_;
  int fd_ = -1;
  int writeError_ = 0;  // errno of the last failed write, for the message
  FLAC__StreamEncoder* encoder_ = nullptr;
  std::vector<FLAC__int32> converted_;
  uint64_t frames_ = 0;
  bool finished_ = false;
  bool kept_ = false;
};

}  // namespace linkdesk
