#pragma once
// Reads a stopped take back and measures the loudness of its trimmed part on a thread of its
// own, so the window stays responsive while a long take is read (about a second for ten minutes)
// and measured (as long again). One measurement runs at a time; a newer request supersedes the
// older ones: a request still waiting is replaced, a running one ends at its next piece, and only
// the newest request's result is delivered. The take is read once and shared with every later
// measurement of it.
//
// Threading: construct, call every member and destroy on the UI thread of dispatcher. Results
// arrive through dispatcher->Post, on that thread; the destructor stops the worker (waiting at
// most for the piece it measures or the read in progress) and drops every result not delivered
// yet, so none reaches a destroyed window.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "recorder/FlacTakeReader.h"
#include "recorder/TakeLoudness.h"
#include "recorder/TakeTrim.h"
#include "util/UiDispatcher.h"

namespace linkdesk {

struct TTakeMeasurement {
  std::shared_ptr<const TDecodedTake> Recording;  // null when the take could not be read
  TTrimMarks Marks;                               // what Loudness is of
  TLoudness Loudness;                             // nothing measured after a failure
  std::optional<std::string> Failure;             // why reading or measuring failed
};

class TTakeMeasurer {
 public:
  using TReady = std::function<void(const TTakeMeasurement&)>;

  TTakeMeasurer(std::shared_ptr<UiDispatcher> dispatcher, TReady ready);
  ~TTakeMeasurer();
  TTakeMeasurer(const TTakeMeasurer&) = delete;
  TTakeMeasurer& operator=(const TTakeMeasurer&) = delete;

  // Measures marks of the take in file, which is read first unless it was read since Forget.
  void Measure(const std::string& file, const TTrimMarks& marks);
  // The take is gone: drops the requests and the read take; no result comes for them.
  void Forget();
  // A request's result has not been delivered yet.
  bool Pending() const;
  // The marks of the newest request, delivered or not.
  const TTrimMarks& RequestedMarks() const { return requestedMarks_; }
  // Waits for the newest request and delivers its result before returning; nothing when none is
  // pending.
  void Finish();

 private:
  struct TShared;
  struct TJob;

  void Run();
  // Delivers the newest request's result if it is there; UI thread.
  static void Deliver(TShared& shared);

  std::shared_ptr<UiDispatcher> dispatcher_;
  std::shared_ptr<TShared> shared_;
  TTrimMarks requestedMarks_;
  std::thread thread_;
};

}  // namespace linkdesk
