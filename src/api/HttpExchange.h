#pragma once
// One HTTP exchange with the system's HTTP client (libcurl on Linux, WinHTTP on Windows): a new
// handle and connection per call, GET without a body or a form POST, certificate and host name
// always verified for https.
//
// Threading: a call blocks its thread for the whole exchange; any number of threads may call at
// once (a client library's global set-up runs once, thread-safe, and is never torn down, so a
// request abandoned at process exit never meets a freed library).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "api/Failure.h"
#include "api/FormBody.h"

namespace linkdesk {

struct THttpOptions {
  // Limit of the connection phase, and of any stretch of sending or receiving without progress.
  std::chrono::milliseconds Timeout{30000};
  // Limit of the whole exchange, connection included, however steadily bytes trickle.
  std::chrono::milliseconds Deadline{120000};
  // Largest response body taken, announced or not; a larger one fails the exchange.
  uint64_t MaxReplyBytes = uint64_t{64} << 20;
  // A PEM file of certificates trusted in addition to the system's store; empty: system only.
  // Windows refuses one: its transport trusts the system's store alone.
  std::string ExtraCAFile;
  // Another thread sets it to abort the exchange; looked at while bytes move and at least about
  // once a second while they don't. Null: the exchange can't be cancelled.
  const std::atomic<bool>* Cancelled = nullptr;
  // Told the bytes of the body sent so far, on the calling thread, as they go out. May be empty.
  std::function<void(uint64_t sent)> Sent;
};

struct THttpReply {
  long Status = 0;
  std::string ContentType;
  std::string Body;  // raw bytes
};

// Fetches url by GET, or POSTs form to it as application/x-www-form-urlencoded when form is not
// null. Throws THttpError with the client's message when the exchange itself fails (connection,
// name, time-out, TLS, URL), with kCancelledMessage when it was cancelled, kDeadlineMessage when
// the deadline passed and ReplyTooLargeMessage when the body would pass the limit; the body is
// never held beyond the limit. The url is never part of a message.
THttpReply PerformHttp(const std::string& url, TFormBody* form, const THttpOptions& options);

class THttpError : public std::runtime_error {
 public:
  THttpError(const std::string& message, TFailure failure)
      : std::runtime_error(message), FFailure(failure) {}
  // Unreachable, Cancelled or Other.
  TFailure Failure() const { return FFailure; }

 private:
  TFailure FFailure;
};

inline constexpr const char* kCancelledMessage = "The upload was cancelled.";
inline constexpr const char* kDeadlineMessage = "The server did not finish its reply in time.";
// "The server's reply is too large (over 64 MiB)." with the limit in MiB.
std::string ReplyTooLargeMessage(uint64_t maxBytes);

}  // namespace linkdesk
