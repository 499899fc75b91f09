#pragma once
// The recorder's session: the microphone is captured from construction on, runs through the
// effects chain and the level meter, and, while a take is being recorded, into its FLAC file.
//
// Threading: every member is called on one controlling thread (the UI thread); the capture
// runs on a thread of its own (TPulseCapture) and shares the take with the controlling thread
// under a lock held only for a block's write. The meter and the take's length may be read at any
// time. When the sound server vanishes or stops delivering sound, the capture keeps what it has;
// when the disk refuses the take, what was written before is salvaged once the take stops.
// Failure() tells why (and, once stopped, what was saved), and what there is can still be
// played back and kept. A take's peak summary grows with it, for the waveform and the trim
// marks; a take is kept as recorded or trimmed and normalised (ProcessedTake.h).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "recorder/FlacTakeWriter.h"
#include "recorder/FlacTakeReader.h"
#include "recorder/LevelMeter.h"
#include "recorder/PeakSummary.h"
#include "recorder/PulseCapture.h"
#include "recorder/SampleChain.h"
#include "recorder/TakeTrim.h"

namespace linkdesk {

struct TRecorderSetup {
  TCaptureOptions Capture;
  SampleChainFactory MakeChain;  // empty: no effects
};

class TTakeRecorder {
 public:
  // Opens the microphone and builds the chain; raises ERecorderError when there is no
  // microphone.
  explicit TTakeRecorder(const TRecorderSetup& setup);
  // Stops the capture; a take that was not kept is removed.
  ~TTakeRecorder();
  TTakeRecorder(const TTakeRecorder&) = delete;
  TTakeRecorder& operator=(const TTakeRecorder&) = delete;

  // Starts a take into path (written as path + ".part" until kept), replacing a take that was
  // not kept. stopAfterFrames > 0 ends the take by itself after exactly that many frames.
  void StartTake(const std::string& path, uint64_t stopAfterFrames = 0);
  // Ends the take and completes (or, after a failure of its file, salvages) its file. Raises
  // ERecorderError when nothing of it could be saved.
  void StopTake();
  // Keeps the stopped (or still running: it is stopped first) take; returns its path.
  std::string KeepTake();
  // Keeps the stopped take as the frames [marks.Start, marks.End) of recording (the take's file
  // as ReadFlacTake decodes it) with gainDb applied, and then removes the recorded file; keeps
  // it as recorded when marks hold all of it and the gain is 0. Returns the kept path. Raises
  // ERecorderError, with the recorded take unchanged, when it can't be kept.
  std::string KeepProcessedTake(const TDecodedTake& recording, const TTrimMarks& marks,
                                double gainDb);
  // Removes the take.
  void DiscardTake();

  bool Recording() const;
  // A take is stopped, its file complete or salvaged, and waits for Keep or Discard.
  bool HasTake() const;
  // The take reached its frame limit or the capture failed; StopTake is due.
  bool TakeEnded() const;
  // Waits until TakeEnded(), at most guard; false when the guard ran out.
  bool WaitForTakeEnd(std::chrono::milliseconds guard) const;
  // The partial file of the current take (for playing it back before it is kept).
  std::string TakeFile() const;
  uint64_t TakeFrames() const;
  // The stopped take's peak summary (of what its file holds); read only while no take records.
  const TPeakSummary& TakeSummary() const { return summary_; }
  // Why the capture or the take's file failed; nothing while everything works.
  std::optional<std::string> Failure() const;
  // The capture is over (the sound server went away or got stuck): no further take can start.
  bool CaptureFailed() const;

  TLevelReading Level() const { return meter_.Reading(); }
  void ResetClip() { meter_.ResetClip(); }
  uint32_t SampleRate() const { return capture_->SampleRate(); }
  uint32_t Channels() const { return capture_->Channels(); }
  const std::string& SourceDescription() const { return capture_->SourceDescription(); }

 private:
  void OnBlock(const float* samples, uint32_t frames);
  void OnEnd(const std::string& reason);

  TLevelMeter meter_;
  std::unique_ptr<TSampleProcessor> chain_;
  std::vector<float> work_;  // capture thread: the block the chain processes
  uint32_t channels_ = 0;    // of the capture; set before its blocks are handed over

  mutable std::mutex mutex_;
  mutable std::condition_variable ended_;
  std::unique_ptr<TFlacTakeWriter> take_;  // guarded while recording_
  TPeakSummary summary_;                   // of take_; guarded while recording_
  bool recording_ = false;
  bool takeEnded_ = false;
  uint64_t stopAfterFrames_ = 0;
  std::optional<std::string> captureFailure_;  // the capture is over for this session
  std::optional<std::string> takeFailure_;     // the current take's file failed

  std::unique_ptr<TPulseCapture> capture_;  // last: its thread stops first
};

}  // namespace linkdesk
