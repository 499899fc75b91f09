#pragma once
// A take being written as a FLAC file (24-bit, the capture's rate and channels). The sound goes
// to "<path>.part" while it is recorded; only Keep renames the complete file to its real name, so
// a crash, a vanished sound server or a full disk never leaves a half file that looks finished.
// The partial file stays open and locked (flock) until it is kept or removed, so that another
// takebooth can tell it from the leftover of an interrupted one.
//
// The first failure to write is remembered: libFLAC's finish would report success for an
// encoder an earlier write had already broken. Finish then salvages what was written before it
// (FlacSalvage.h); only a salvaged part, never the broken stream, can be kept.
//
// Threading: one thread at a time (the capture thread writes, the UI thread finishes and keeps;
// the owner hands it over under its own lock). Errors raise ERecorderError with the file's name
// and the system's reason.

#include <FLAC/stream_encoder.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace linkdesk {

inline constexpr uint32_t kTakeBitsPerSample = 24;
// Why a take stopped before any sound reached it can't be kept.
inline constexpr const char* kNothingRecorded = "Nothing was recorded: the take is empty.";

// The recording's own file is salvaged after a failure. A file written from a finished
// recording (the trimmed, normalised take) is dropped instead: the recording is still there.
struct TTakeFileOptions {
  const char* PartialSuffix = ".part";
  bool SalvageAfterFailure = true;
};

class TFlacTakeWriter {
 public:
  // Creates path + the partial suffix (never over an existing file) and starts the encoder.
  TFlacTakeWriter(std::string path, uint32_t sampleRate, uint32_t channels,
                  TTakeFileOptions options = {});
  // Removes the partial file unless the take was kept.
  ~TFlacTakeWriter();
  TFlacTakeWriter(const TFlacTakeWriter&) = delete;
  TFlacTakeWriter& operator=(const TFlacTakeWriter&) = delete;

  // Encodes interleaved float samples; values beyond ±1 are clipped to full scale.
  void Write(const float* samples, uint32_t frames);
  // Completes the stream (its header gets the length) and flushes it to the disk; after a failure
  // salvages the part written before it instead, when the options ask for it. Once only. Raises
  // ERecorderError when the stream can't be completed and nothing of it was salvaged.
  void Finish();
  // Finishes when needed, then renames the partial file to the take's name (or, when that name
  // was taken meanwhile, the next unused one) and returns the path it got. Raises ERecorderError
  // for a take that can't be kept.
  std::string Keep();
  // Removes the partial file.
  void Discard();

  // The name the take gets when it is kept (or the next unused one).
  const std::string& Path() const { return path_; }
  const std::string& PartialPath() const { return partialPath_; }
  uint64_t Frames() const { return frames_; }
  bool Finished() const { return finished_; }
  // Finished, holding sound, and either complete or salvaged: Keep is possible. An empty take
  // would be refused by the upload's check, so it is never offered.
  bool Keepable() const { return finished_ && frames_ > 0 && (!failure_ || salvaged_); }
  // The first failure to write, naming what was salvaged once Finish has run; nothing while the
  // file is sound.
  const std::optional<std::string>& Failure() const { return failure_; }

 private:
  static FLAC__StreamEncoderWriteStatus OnWrite(const FLAC__StreamEncoder*, const FLAC__byte* data,
                                                size_t bytes, uint32_t, uint32_t, void* self);
  static FLAC__StreamEncoderSeekStatus OnSeek(const FLAC__StreamEncoder*, FLAC__uint64 offset,
                                              void* self);
  static FLAC__StreamEncoderTellStatus OnTell(const FLAC__StreamEncoder*, FLAC__uint64* offset,
                                              void* self);
  std::string FailureText(const std::string& what, int errorNumber) const;
  [[noreturn]] void Fail(const std::string& what, int errorNumber);
  // Remembers the first failure of the stream (later ones follow from it).
  void RememberFailure(const std::string& what, int errorNumber);
  void Salvage();
  void CloseFile();

  std::string path_;
  std::string partialPath_;
  uint32_t sampleRate_;
  uint32_t channels_;
  bool salvageAfterFailure_;
  int fd_ = -1;
  int writeError_ = 0;  // errno of the last failed write, for the message
  FLAC__StreamEncoder* encoder_ = nullptr;
  std::vector<FLAC__int32> converted_;
  uint64_t frames_ = 0;
  bool finished_ = false;
  bool kept_ = false;
  std::optional<std::string> failure_;
  bool salvaged_ = false;
};

}  // namespace linkdesk
