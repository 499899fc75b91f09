/*
 * Runs loudness measurements on one worker thread, where only the newest request matters. Measure
 * and Forget change TShared under its mutex and wake the worker. Run takes the waiting job, reuses
 * the take read for the same epoch or reads the file, and measures while checking that its id is
 * still Latest. It then stores the result, wakes Finish and posts Deliver to the UI thread.
 * Deliver hands a result on only when its id is Latest, so whichever of Finish or the posted call
 * comes second finds nothing.
 */
#include "recorder/TakeMeasurer.h"

#include <exception>
#include <utility>

namespace linkdesk {

struct TTakeMeasurer::TJob {
  uint64_t Id = 0;
  uint64_t Epoch = 0;  // the take it belongs to; Forget starts the next
  std::string File;
  TTrimMarks Marks;
};

// What the UI thread and the worker share; queued deliveries hold it, so it outlives the
// measurer while one of them still waits in the event loop.
struct TTakeMeasurer::TShared {
  std::mutex Mutex;
  std::condition_variable Wake;      // the worker: a job waits, or it should stop
  std::condition_variable Finished;  // Finish: a result is there
  uint64_t Latest = 0;               // the newest request's id
  uint64_t Epoch = 0;
  bool Stopping = false;
  std::optional<TJob> Waiting;
  std::shared_ptr<const TDecodedTake> Take;  // read in TakeEpoch
  uint64_t TakeEpoch = 0;
  std::optional<std::pair<uint64_t, TTakeMeasurement>> Result;
  uint64_t Delivered = 0;  // the id whose result was handed on (or dropped by Forget)

  // UI thread only.
  TReady Ready;
  bool Closed = false;
};

TTakeMeasurer::TTakeMeasurer(std::shared_ptr<UiDispatcher> dispatcher, TReady ready)
    : dispatcher_(std::move(dispatcher)), shared_(std::make_shared<TShared>()) {
  shared_->Ready = std::move(ready);
  thread_ = std::thread(&TTakeMeasurer::Run, this);
}

TTakeMeasurer::~TTakeMeasurer() {
  {
    std::lock_guard lock(shared_->Mutex);
    shared_->Stopping = true;
    shared_->Waiting.reset();
  }
  shared_->Wake.notify_all();
  thread_.join();
  // Set after the join so deliveries still waiting in the event loop find Closed and do nothing;
  // their copies keep shared alive.
  shared_->Closed = true;
  shared_->Ready = nullptr;
}

void TTakeMeasurer::Measure(const std::string& file, const TTrimMarks& marks) {
  {
    std::lock_guard lock(shared_->Mutex);
    ++shared_->Latest;
    shared_->Waiting = TJob{shared_->Latest, shared_->Epoch, file, marks};
    shared_->Result.reset();
  }
  requestedMarks_ = marks;
  shared_->Wake.notify_all();
}

void TTakeMeasurer::Forget() {
  std::lock_guard lock(shared_->Mutex);
  ++shared_->Epoch;
  ++shared_->Latest;  // what runs now is superseded
  // Marking it delivered makes Pending false and lets Finish return at once.
  shared_->Delivered = shared_->Latest;
  shared_->Waiting.reset();
  shared_->Take.reset();
  shared_->Result.reset();
  requestedMarks_ = {};
}

bool TTakeMeasurer::Pending() const {
  std::lock_guard lock(shared_->Mutex);
  return shared_->Delivered != shared_->Latest;
}

void TTakeMeasurer::Finish() {
  {
    std::unique_lock lock(shared_->Mutex);
    // Nothing pending: returning here keeps the wait from hanging on a result that will never
    // come.
    if (shared_->Delivered == shared_->Latest) return;
    shared_->Finished.wait(
        lock, [this] { return shared_->Result && shared_->Result->first == shared_->Latest; });
  }
  Deliver(*shared_);
}

void TTakeMeasurer::Deliver(TShared& shared) {
  if (shared.Closed) return;
  std::optional<TTakeMeasurement> result;
  {
    std::lock_guard lock(shared.Mutex);
    if (!shared.Result || shared.Result->first != shared.Latest) return;
    result = std::move(shared.Result->second);
    shared.Delivered = shared.Latest;
    shared.Result.reset();
  }
  shared.Ready(*result);
}

void TTakeMeasurer::Run() {
  TShared& shared = *shared_;
  for (;;) {
    TJob job;
    std::shared_ptr<const TDecodedTake> take;
    {
      std::unique_lock lock(shared.Mutex);
      shared.Wake.wait(lock, [&] { return shared.Stopping || shared.Waiting; });
      if (shared.Stopping) return;
      job = std::move(*shared.Waiting);
      shared.Waiting.reset();
      // A take read under an older epoch belongs to a forgotten take, so the file is read again.
      if (shared.TakeEpoch == job.Epoch) take = shared.Take;
    }
    const auto superseded = [&] {
      std::lock_guard lock(shared.Mutex);
      return shared.Stopping || shared.Latest != job.Id;
    };
    TTakeMeasurement result;
    result.Marks = job.Marks;
    try {
      if (!take) {
        take = std::make_shared<const TDecodedTake>(ReadFlacTake(job.File));
        std::lock_guard lock(shared.Mutex);
        // A read that ends after Forget is not cached for the next take.
        if (shared.Epoch == job.Epoch) {
          shared.Take = take;
          shared.TakeEpoch = job.Epoch;
        }
      }
      result.Recording = take;
      const std::optional<TLoudness> loudness = MeasureLoudnessUnless(*take, job.Marks, superseded);
      // Superseded: no result; the newer request produces its own.
      if (!loudness) continue;
      result.Loudness = *loudness;
    } catch (const std::exception& error) {
      result.Failure = error.what();
    }
    {
      std::lock_guard lock(shared.Mutex);
      // Checked again: a newer request may have come in while measuring.
      if (shared.Stopping || shared.Latest != job.Id) continue;
      shared.Result.emplace(job.Id, std::move(result));
    }
    shared.Finished.notify_all();
    dispatcher_->Post([shared = shared_] { Deliver(*shared); });
  }
}

}  // namespace linkdesk
