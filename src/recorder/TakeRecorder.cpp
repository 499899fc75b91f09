/*
 * Runs one recording session across two threads: the capture thread hands each block to OnBlock,
 * which runs it through the chain and the meter and, while a take records, appends it to the
 * take's writer and peak summary; OnEnd notes why the capture stopped. The controlling thread
 * starts a take, stops it, and then keeps, processes or discards it. mutex_ guards the flags,
 * failures, take and summary both threads share, and ended_ wakes WaitForTakeEnd once OnBlock or
 * OnEnd marks the take as ended.
 */
#include "recorder/TakeRecorder.h"

#include <algorithm>

#include "recorder/ProcessedTake.h"
#include "recorder/RecorderError.h"

namespace linkdesk {

TTakeRecorder::TTakeRecorder(const TRecorderSetup& setup) : meter_(setup.Capture.SampleRate) {
  // The capture thread starts inside TPulseCapture's constructor; holding the lock keeps its
  // blocks waiting until capture_ and chain_ are in place.
  std::lock_guard lock(mutex_);
  capture_ = std::make_unique<TPulseCapture>(
      setup.Capture, [this](const float* samples, uint32_t frames) { OnBlock(samples, frames); },
      [this](const std::string& reason) { OnEnd(reason); });
  channels_ = capture_->Channels();
  if (setup.MakeChain) chain_ = setup.MakeChain(capture_->SampleRate(), channels_);
}

// The capture's last blocks may arrive while it stops, when capture_ no longer names it: they
// read the channel count from channels_.
TTakeRecorder::~TTakeRecorder() { capture_.reset(); }

void TTakeRecorder::StartTake(const std::string& path, uint64_t stopAfterFrames) {
  // The writer is opened before the lock, so file creation does not hold up the capture thread's
  // blocks; previous is declared before the lock, so the replaced writer is destroyed only after
  // the lock is released.
  auto take = std::make_unique<TFlacTakeWriter>(path, capture_->SampleRate(), capture_->Channels());
  std::unique_ptr<TFlacTakeWriter> previous;
  std::lock_guard lock(mutex_);
  if (captureFailure_) throw ERecorderError(*captureFailure_);
  takeFailure_.reset();
  summary_.Restart(static_cast<uint64_t>(capture_->SampleRate()) * 600);
  previous = std::move(take_);
  take_ = std::move(take);
  recording_ = true;
  takeEnded_ = false;
  stopAfterFrames_ = stopAfterFrames;
}

void TTakeRecorder::StopTake() {
  TFlacTakeWriter* take = nullptr;
  {
    std::lock_guard lock(mutex_);
    recording_ = false;
    takeEnded_ = true;
    take = take_.get();
  }
  // The capture thread no longer touches the take once recording_ is false.
  if (take == nullptr) return;
  // After a failure Finish names what it salvaged, or raises when it saved nothing.
  const auto noteFailure = [this, take] {
    std::lock_guard lock(mutex_);
    if (take->Failure()) takeFailure_ = take->Failure();
    summary_.Truncate(take->Frames());  // a salvaged take ends where its file does
  };
  try {
    take->Finish();
  } catch (const ERecorderError&) {
    noteFailure();
    throw;
  }
  noteFailure();
}

std::string TTakeRecorder::KeepTake() {
  // When StopTake raises because nothing was saved, the exception passes on and take_ stays as it
  // is.
  StopTake();
  if (!take_) throw ERecorderError("There is no take to keep.");
  std::string path = take_->Keep();
  take_.reset();
  return path;
}

std::string TTakeRecorder::KeepProcessedTake(const TDecodedTake& recording,
                                             const TTrimMarks& marks, double gainDb) {
  StopTake();
  if (!HasTake()) throw ERecorderError("There is no take to keep.");
  // Marks that cover the whole take at 0 dB keep the file as recorded, with no processed copy:
  // marks {0, 48000} on a take of 48000 frames, for example.
  if (gainDb == 0.0 && marks.Start == 0 && marks.End >= recording.Frames()) return KeepTake();
  std::string path = WriteProcessedTake(recording, marks, gainDb, take_->Path());
  take_.reset();  // removes the recorded file, which the kept take replaces
  return path;
}

void TTakeRecorder::DiscardTake() {
  {
    std::lock_guard lock(mutex_);
    // recording_ is cleared under the lock first, so the capture thread has stopped writing before
    // the file is removed.
    recording_ = false;
  }
  if (!take_) return;
  take_->Discard();
  take_.reset();
}

bool TTakeRecorder::Recording() const {
  std::lock_guard lock(mutex_);
  return recording_;
}

bool TTakeRecorder::HasTake() const {
  std::lock_guard lock(mutex_);
  return !recording_ && take_ != nullptr && take_->Keepable();
}

bool TTakeRecorder::TakeEnded() const {
  std::lock_guard lock(mutex_);
  return takeEnded_;
}

bool TTakeRecorder::WaitForTakeEnd(std::chrono::milliseconds guard) const {
  std::unique_lock lock(mutex_);
  // wait_for with a predicate returns the predicate's value, so this is true even if takeEnded_
  // was set just as the guard ran out.
  return ended_.wait_for(lock, guard, [this] { return takeEnded_; });
}

std::string TTakeRecorder::TakeFile() const {
  std::lock_guard lock(mutex_);
  return take_ ? take_->PartialPath() : std::string();
}

uint64_t TTakeRecorder::TakeFrames() const {
  std::lock_guard lock(mutex_);
  return take_ ? take_->Frames() : 0;
}

std::optional<std::string> TTakeRecorder::Failure() const {
  std::lock_guard lock(mutex_);
  return captureFailure_ ? captureFailure_ : takeFailure_;
}

bool TTakeRecorder::CaptureFailed() const {
  std::lock_guard lock(mutex_);
  return captureFailure_.has_value();
}

void TTakeRecorder::OnBlock(const float* samples, uint32_t frames) {
  std::lock_guard lock(mutex_);
  // Each block is copied into work_, which only grows, so the chain works in place without
  // touching the capture's buffer; the meter reads the processed sound whether or not a take
  // records.
  const size_t count = static_cast<size_t>(frames) * channels_;
  if (work_.size() < count) work_.resize(count);
  std::copy(samples, samples + count, work_.begin());
  if (chain_) chain_->Process(work_.data(), frames);
  meter_.Measure(work_.data(), frames, channels_);
  if (!recording_ || takeEnded_ || !take_) return;
  uint64_t wanted = frames;
  // The last block is cut at the limit: with stopAfterFrames_ 48000 and 47500 frames written, a
  // block of 1024 writes only 500.
  if (stopAfterFrames_ > 0) wanted = std::min(wanted, stopAfterFrames_ - take_->Frames());
  try {
    take_->Write(work_.data(), static_cast<uint32_t>(wanted));
    summary_.Add(work_.data(), static_cast<uint32_t>(wanted), channels_);
  } catch (const ERecorderError& error) {
    // A failed write ends the take; StopTake later salvages what the file holds.
    takeFailure_ = error.what();
    takeEnded_ = true;
  }
  if (stopAfterFrames_ > 0 && take_->Frames() >= stopAfterFrames_) takeEnded_ = true;
  if (takeEnded_) ended_.notify_all();
}

void TTakeRecorder::OnEnd(const std::string& reason) {
  std::lock_guard lock(mutex_);
  captureFailure_ = recording_ ? reason + " The take keeps what was recorded until then." : reason;
  takeEnded_ = true;
  ended_.notify_all();
}

}  // namespace linkdesk
