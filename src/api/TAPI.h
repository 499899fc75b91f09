#pragma once
// One request to the station server: a worker thread that performs exactly one HTTP exchange,
// hands itself to its callback on the UI thread and frees itself.
//
// Threading contract:
// - The creating thread calls Create, optionally SetUploadProgress, then exactly one request
//   operation, and never touches the object again. InsertVoiceTrack opens the file on that
//   thread; the worker reads and encodes it, so a large file never holds the UI thread up.
// - The worker thread (detached) owns every field. It reads the connection settings only while
//   holding their Monitor, never during network activity.
// - The callback runs on the UI thread through the dispatcher's RunAndWait while the worker
//   blocks; inside it the receiver may read the results. After it returns the object is gone.
//   When the dispatcher has shut down (main window gone) the callback is dropped.
// - The object frees itself when its thread ends, whatever happened. It holds its settings and
//   dispatcher by shared pointer, so a request abandoned at exit never reads a freed object.
// - Cancel is the one exception to "never touched again": the UI thread may call it at any time
//   until the request's callback has returned (the callback runs on that same thread, so the
//   object is alive until then), but not once the dispatcher has shut down, since the request
//   then frees itself without a callback.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "api/Failure.h"
#include "api/FormBody.h"
#include "api/InsertForm.h"
#include "api/PlaylistTypes.h"
#include "settings/TSettings.h"
#include "util/UiDispatcher.h"

namespace linkdesk {

class TAPI {
 public:
  enum TRequest { rqPlaylist, rqDelTrack, rqMoveTrack, rqPlaybackInfo };
  using TAPICallback = std::function<void(TAPI& ASender)>;

  // What every request needs, passed in.
  struct TEnvironment {
    std::shared_ptr<TSettings> Settings;
    std::shared_ptr<UiDispatcher> Dispatcher;
    // Limit of the connection phase and of any stall while sending or receiving.
    std::chrono::milliseconds Timeout{30000};
    // PEM certificates trusted in addition to the system's store; empty: the system's only.
    // Linux only: Windows trusts its system store alone.
    std::string ExtraCAFile;
    // strftime format of start times; empty: the user's locale's time format.
    std::string TimeFormat;
    // Limit of the whole exchange, connection included: Deadline, plus DeadlinePerMiB for every
    // MiB of an insert's body. The defaults give any reply two minutes and an upload the time of
    // a slow 0.5 Mbit/s line (16 s per MiB, so a 45 MiB body gets 14 minutes): only a server
    // that trickles its bytes or a stalled network path meets it.
    std::chrono::milliseconds Deadline{120000};
    std::chrono::milliseconds DeadlinePerMiB{16000};
    // Largest reply body taken; a larger one fails the request.
    uint64_t MaxReplyBytes = uint64_t{64} << 20;
  };

  // The deadline of an exchange that sends bodyBytes, by the rule of TEnvironment.
  static std::chrono::milliseconds ExchangeDeadline(const TEnvironment& AEnvironment,
                                                    uint64_t bodyBytes);

  // Creates the request suspended; it frees itself once started and done.
  static TAPI* Create(TAPICallback AReadyCallback, TEnvironment AEnvironment);

  TAPI(const TAPI&) = delete;
  TAPI& operator=(const TAPI&) = delete;

  void GetPlaylistContents();
  void GetPlaybackInfo();
  void DeletePlaylistTrack(int AIndex);
  void MovePlaylistTrack(int AFrom, int ATo);
  // Opens the file on the calling thread, then starts; the worker reads and encodes it. Throws
  // std::system_error when the file can't be opened; the request is then freed and nothing is
  // sent. A file that can't be read fails the request through its callback.
  void InsertVoiceTrack(int AIndex, const std::string& AFN);

  // How far an insert's body has gone out, in whole percent: 0 once the body is built and the
  // upload starts, then each time a new whole percent has been sent, 100 at the end. Runs on
  // the UI thread through the dispatcher's queue, always before the request's callback.
  using TUploadProgress = std::function<void(int APercent)>;
  void SetUploadProgress(TUploadProgress AProgress) { FUploadProgress = std::move(AProgress); }

  // A check an insert's file passes on the worker while its body is built, reading the bytes
  // that are encoded (TInsertFormSource::Build). What it throws fails the request with its text
  // (TFailure::Other) before anything is sent. Set before InsertVoiceTrack, like the progress.
  void SetBodyCheck(TInsertFormSource::TCheck ACheck) { FBodyCheck = std::move(ACheck); }

  // Aborts the transfer soon after the call (within about a second); the request then fails with
  // the Error "The upload was cancelled." and its callback runs as for any failure. An exchange
  // that had already finished keeps its outcome. Thread-safe; see the contract above for when
  // the UI thread may call it.
  void Cancel() { FCancelled.store(true, std::memory_order_relaxed); }

  // Valid inside the callback only.
  // The playlist passes to the receiver; null unless a playlist reply was read.
  std::unique_ptr<TPlaylist> TakePlaylist() { return std::move(FPlaylist); }
  const TPlaybackInfo& PlaybackInfo() const { return FPlaybackInfo; }
  const std::string& Error() const { return FError; }
  bool Success() const { return FSuccess; }
  // Why it failed; None on success.
  TFailure Failure() const { return FFailure; }
  TRequest Request() const { return FRequest; }
  bool IsInsert() const { return FFormSource != nullptr || FForm != nullptr; }

 private:
  TAPI(TAPICallback AReadyCallback, TEnvironment AEnvironment);
  ~TAPI() = default;

  void Start();
  void Run();
  void Execute();
  void ExecPlaylist();
  void ExecPlaybackInfo();
  void ExecDelTrack();
  void ExecMoveTrack();
  void ExecInsert();
  bool DoRequest(const std::string& AAction, std::string& AReply);
  void CheckReply(const std::string& AReply);
  void Fail(const std::string& AError, TFailure AFailure);
  // Called on the worker with the bytes of the body sent so far; passes new whole percents on.
  void ReportSent(uint64_t ASent);
  void DoCallback();
  std::string GetServerURL(bool AWithAuth) const;

  TAPICallback FReadyCallback;
  std::unique_ptr<TPlaylist> FPlaylist;
  std::string FError;
  TRequest FRequest = rqPlaylist;
  bool FSuccess = false;
  TFailure FFailure = TFailure::None;
  int FParam1 = 0;
  int FParam2 = 0;
  std::unique_ptr<TInsertFormSource> FFormSource;  // an insert's file, until the worker builds
  std::unique_ptr<TFormBody> FForm;
  TUploadProgress FUploadProgress;
  TInsertFormSource::TCheck FBodyCheck;
  int FReportedPercent = -1;
  TPlaybackInfo FPlaybackInfo{0};
  TEnvironment FEnvironment;
  bool FDelivered = false;
  std::atomic<bool> FCancelled{false};
};

}  // namespace linkdesk
