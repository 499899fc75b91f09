/*
 * Runs each request once on a detached thread. A request method records the action and its
 * parameters, then Start launches Run, and Execute dispatches on FRequest. Each Exec method sends
 * its action through DoRequest and ends in DoCallback, either directly or through Fail. Run
 * deletes the object once Execute returns. An insert is a playlist request that carries a form
 * source; it posts the built form in place of a credentials query.
 */
#include "api/TAPI.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "api/BodyText.h"
#include "api/HttpExchange.h"
#include "api/ReplyReaders.h"
#include "api/ServerUrl.h"
#include "api/TimeFormat.h"

namespace linkdesk {

TAPI* TAPI::Create(TAPICallback AReadyCallback, TEnvironment AEnvironment) {
  return new TAPI(std::move(AReadyCallback), std::move(AEnvironment));
}

// With the defaults, a 45 MiB body gives 120000 + ceil(16000 × 45) = 840000 ms, which is 14
// minutes; a request without a body gets 120000.
std::chrono::milliseconds TAPI::ExchangeDeadline(const TEnvironment& AEnvironment,
                                                 uint64_t bodyBytes) {
  const double mib = static_cast<double>(bodyBytes) / (1 << 20);
  const auto extra = std::ceil(static_cast<double>(AEnvironment.DeadlinePerMiB.count()) * mib);
  return AEnvironment.Deadline + std::chrono::milliseconds(static_cast<int64_t>(extra));
}

TAPI::TAPI(TAPICallback AReadyCallback, TEnvironment AEnvironment)
    : FReadyCallback(std::move(AReadyCallback)), FEnvironment(std::move(AEnvironment)) {}

void TAPI::GetPlaylistContents() {
  FRequest = rqPlaylist;
  Start();
}

void TAPI::GetPlaybackInfo() {
  FRequest = rqPlaybackInfo;
  Start();
}

void TAPI::DeletePlaylistTrack(int AIndex) {
  FRequest = rqDelTrack;
  // The list counts from 0 and the server from 1, so index 0 is sent as pos=1.
  FParam1 = AIndex + 1;
  Start();
}

void TAPI::MovePlaylistTrack(int AFrom, int ATo) {
  FRequest = rqMoveTrack;
  FParam1 = AFrom + 1;
  FParam2 = ATo + 1;
  Start();
}

void TAPI::InsertVoiceTrack(int AIndex, const std::string& AFN) {
  try {
    std::string user, pass;
    {
      std::lock_guard lock(FEnvironment.Settings->Monitor);
      user = FEnvironment.Settings->User;
      pass = FEnvironment.Settings->Pass;
    }
    FFormSource = std::make_unique<TInsertFormSource>(user, pass, AFN, AIndex);
  } catch (...) {
    // Never started, so nobody else will free it.
    delete this;
    throw;
  }
  Start();
}

void TAPI::Start() {
  // If the thread can't be created, no worker will ever free the object, so it is freed here and
  // the exception passes on.
  try {
    std::thread([this] { Run(); }).detach();
  } catch (...) {
    delete this;
    throw;
  }
}

void TAPI::Run() {
  Execute();
  delete this;
}

void TAPI::Execute() {
  // FDelivered keeps a throw that comes after the callback has already run from causing a second
  // callback.
  try {
    switch (FRequest) {
      case rqPlaylist:
        // Inserts share rqPlaylist as their request kind; IsInsert tells them apart by the form
        // source that InsertVoiceTrack set.
        if (IsInsert()) {
          ExecInsert();
        } else {
          ExecPlaylist();
        }
        break;
      case rqDelTrack:
        ExecDelTrack();
        break;
      case rqMoveTrack:
        ExecMoveTrack();
        break;
      case rqPlaybackInfo:
        ExecPlaybackInfo();
        break;
    }
  } catch (const std::exception& e) {
    // A failure while reading a reply (unknown charset, no memory) still ends the request with
    // its one callback.
    if (!FDelivered) Fail(e.what(), TFailure::Other);
  } catch (...) {
    if (!FDelivered) Fail("Unknown error", TFailure::Other);
  }
}

void TAPI::ExecPlaylist() {
  std::string reply;
  if (!DoRequest("action=getplaylist2", reply)) return;
  const TTimeFormat format = FEnvironment.TimeFormat.empty() ? TTimeFormat::FromLocale()
                                                             : TTimeFormat(FEnvironment.TimeFormat);
  FPlaylist = std::make_unique<TPlaylist>(ReadPlaylist(reply, format));
  FSuccess = true;
  DoCallback();
}

void TAPI::ExecPlaybackInfo() {
  std::string reply;
  if (!DoRequest("action=playbackinfo", reply)) return;
  // Passing the old position keeps it when the reply has no Playback element.
  FPlaybackInfo.PlaylistPos = ReadPlaylistPos(reply, FPlaybackInfo.PlaylistPos);
  FSuccess = true;
  DoCallback();
}

void TAPI::ExecDelTrack() {
  std::string action = "action=delete&pos=";
  action += std::to_string(FParam1);
  std::string reply;
  if (!DoRequest(action, reply)) return;
  CheckReply(reply);
}

void TAPI::ExecMoveTrack() {
  std::string action = "action=move&pos1=";
  action += std::to_string(FParam1);
  action += "&pos2=";
  action += std::to_string(FParam2);
  std::string reply;
  if (!DoRequest(action, reply)) return;
  CheckReply(reply);
}

void TAPI::ExecInsert() {
  // The whole file is read and encoded here on the worker. A read error or a throwing check
  // reaches Execute's catch and fails with TFailure::Other before anything is sent.
  FForm = FFormSource->Build(FBodyCheck);
  FFormSource.reset();
  // Reports 0% once the body exists and before sending; without a progress function ReportSent
  // does nothing.
  ReportSent(0);
  std::string reply;
  if (!DoRequest({}, reply)) return;
  FSuccess = true;
  DoCallback();
}

void TAPI::CheckReply(const std::string& AReply) {
  // Delete and move succeed only on the exact reply "OK"; any other text fails the request as the
  // server's answer.
  if (AReply != "OK") return Fail(AReply, TFailure::ServerRefused);
  FSuccess = true;
  DoCallback();
}

std::string TAPI::GetServerURL(bool AWithAuth) const {
  return ServerURL(*FEnvironment.Settings, AWithAuth);
}

bool TAPI::DoRequest(const std::string& AAction, std::string& AReply) {
  AReply.clear();
  std::string url;
  {
    std::lock_guard lock(FEnvironment.Settings->Monitor);
    if (!FEnvironment.Settings->Server.empty()) {
      // An insert's credentials travel in its form, so its URL has no query. Other requests append
      // the action after the credentials, for example "...?user=U&pass=P&action=delete&pos=3".
      url = FForm ? GetServerURL(false) : GetServerURL(true) + "&" + AAction;
    }
  }
  // An empty server leaves url empty, so nothing is sent.
  if (url.empty()) {
    Fail("Connection not configured. Please open Settings.", TFailure::Unreachable);
    return false;
  }

  THttpOptions options;
  options.Timeout = FEnvironment.Timeout;
  options.ExtraCAFile = FEnvironment.ExtraCAFile;
  options.Cancelled = &FCancelled;
  // Only an insert's body lengthens the deadline; every other request gets the base Deadline.
  options.Deadline = ExchangeDeadline(FEnvironment, FForm ? FForm->Size() : 0);
  options.MaxReplyBytes = FEnvironment.MaxReplyBytes;
  if (FForm && FUploadProgress) options.Sent = [this](uint64_t sent) { ReportSent(sent); };
  THttpReply reply;
  try {
    reply = PerformHttp(url, FForm.get(), options);
  } catch (const THttpError& e) {
    Fail(e.what(), e.Failure());
    return false;
  }
  // The body is decoded before the status is checked, so an error reply's text becomes the failure
  // message.
  std::string text = DecodeBodyText(reply.Body, reply.ContentType);
  if (reply.Status < 200 || reply.Status > 299) {
    const bool login = reply.Status == 401 || reply.Status == 403;
    Fail(text, login ? TFailure::Unauthorized : TFailure::ServerRefused);
    return false;
  }
  AReply = std::move(text);
  return true;
}

void TAPI::Fail(const std::string& AError, TFailure AFailure) {
  FSuccess = false;
  FFailure = AFailure;
  FError = AError;
  DoCallback();
}

void TAPI::ReportSent(uint64_t ASent) {
  if (!FUploadProgress) return;
  const uint64_t total = FForm->Size();
  // For example, 2500000 of 10000000 bytes gives 25. A sent count past the total is clamped to
  // 100, and an empty body reports 100.
  const int percent = total == 0 ? 100 : static_cast<int>(std::min(ASent, total) * 100 / total);
  // Only a higher percent is posted, so each value goes out at most once; the initial -1 lets 0
  // through.
  if (percent <= FReportedPercent) return;
  FReportedPercent = percent;
  // The progress function and percent are captured by value, so the posted task reads no field of
  // this object.
  FEnvironment.Dispatcher->Post([progress = FUploadProgress, percent] { progress(percent); });
}

void TAPI::DoCallback() {
  // This is set before the callback runs, so anything that throws afterwards can't lead Execute to
  // deliver a second failure.
  FDelivered = true;
  if (!FReadyCallback) return;
  // false: the dispatcher was shut down and dropped the callback; nothing more to do.
  FEnvironment.Dispatcher->RunAndWait([this] { FReadyCallback(*this); });
}

}  // namespace linkdesk
