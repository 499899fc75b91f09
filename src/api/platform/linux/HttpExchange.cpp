#include "api/HttpExchange.h"

#include <curl/curl.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

#include "api/ReplyRoom.h"
#include "settings/FileIo.h"

namespace linkdesk {
namespace {

void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    // OpenSSL would tear its state down at exit while an abandoned request may still be in a
    // TLS exchange on its thread (a crash at exit); the process's end frees it anyway. This must
    // come before libcurl initialises OpenSSL.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) throw THttpError(curl_easy_strerror(code), TFailure::Other);
  });
}

struct TEasyFree {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct TSlistFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What the callbacks of one exchange share.
struct TTransfer {
  THttpReply Reply;
  CURL* Handle;
  const THttpOptions& Options;
  std::chrono::steady_clock::time_point Deadline;
  // Why a callback stopped the exchange; empty when the client stopped on its own.
  std::string StopReason;
  TFailure StopFailure = TFailure::Other;
  TReplyRoom Room{Options.MaxReplyBytes};
};

// Bodies of unannounced length (chunked, or up to the end of the connection) stop here at the
// limit; announced lengths above it never start (CURLOPT_MAXFILESIZE_LARGE).
//
// The body never grows by doubling: each reallocation would hold the old and the new buffer at
// once and leave freed pieces behind, several times the limit for a body without end. It gets
// its announced length, else the limit, once; the system gives memory to the pages only as they
// are written, and a body within that room never moves. The bodies of exchanges at the same
// time share the limit (TReplyRoom).
size_t WriteBody(char* data, size_t size, size_t count, void* transfer) {
  auto& t = *static_cast<TTransfer*>(transfer);
  const size_t n = size * count;
  if (!t.Room.Take(n)) {
    t.StopReason = ReplyTooLargeMessage(t.Options.MaxReplyBytes);
    return 0;  // anything but n fails the transfer
  }
  if (t.Reply.Body.empty()) {
    curl_off_t announced = -1;
    curl_easy_getinfo(t.Handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    const uint64_t room =
        announced >= static_cast<curl_off_t>(n)
            ? std::min<uint64_t>(static_cast<uint64_t>(announced), t.Options.MaxReplyBytes)
            : t.Options.MaxReplyBytes;
    t.Reply.Body.reserve(static_cast<size_t>(room));
  }
  t.Reply.Body.append(data, n);
  return n;
}

// libcurl calls it while bytes move and about once a second while they don't; non-zero aborts.
int CheckProgress(void* transfer, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
  auto& t = *static_cast<TTransfer*>(transfer);
  if (t.Options.Sent && sent > 0) t.Options.Sent(static_cast<uint64_t>(sent));
  if (t.Options.Cancelled && t.Options.Cancelled->load(std::memory_order_relaxed)) {
    t.StopReason = kCancelledMessage;
    t.StopFailure = TFailure::Cancelled;
    return 1;
  }
  if (std::chrono::steady_clock::now() >= t.Deadline) {
    t.StopReason = kDeadlineMessage;
    t.StopFailure = TFailure::Unreachable;  // a server too slow to use
    return 1;
  }
  return 0;
}

size_t ReadForm(char* buffer, size_t size, size_t count, void* form) {
  return static_cast<TFormBody*>(form)->Read(buffer, size * count);
}

std::string ReadCertificateFile(const std::string& path) {
  try {
    return ReadWholeFile(path);
  } catch (const EFileIoError&) {
    throw THttpError("Cannot open the certificate file \"" + path + "\"", TFailure::Other);
  }
}

// The system's CA bundle followed by the extra file, as one PEM text.
std::string CombinedCABundle(CURL* handle, const std::string& extraFile) {
  std::string bundle;
  char* systemFile = nullptr;
  if (curl_easy_getinfo(handle, CURLINFO_CAINFO, &systemFile) == CURLE_OK && systemFile) {
    std::ifstream file(systemFile, std::ios::binary);
    if (file) {
      std::ostringstream text;
      text << file.rdbuf();
      bundle = text.str();
    }
  }
  bundle += '\n';
  bundle += ReadCertificateFile(extraFile);
  return bundle;
}

// The message of a failed exchange. The URL holds the credentials, so its query never shows.
std::string FailureMessage(CURLcode code, const char* details, const std::string& url) {
  std::string message = curl_easy_strerror(code);
  if (details[0] && message != details) {
    message += ": ";
    message += details;
  }
  const size_t query = url.find('?');
  if (query != std::string::npos) {
    const std::string secret = url.substr(query);
    for (size_t at = message.find(secret); at != std::string::npos; at = message.find(secret)) {
      message.replace(at, secret.size(), "?...");
    }
  }
  return message;
}

// Failures of the way to the server (no route, no answer, the connection cut) against the rest
// (certificates, URLs, protocol errors), which trying again does not mend.
TFailure FailureOf(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      return TFailure::Unreachable;
    default:
      return TFailure::Other;
  }
}

template <class T>
void Set(CURL* handle, CURLoption option, T value) {
  const CURLcode code = curl_easy_setopt(handle, option, value);
  if (code != CURLE_OK) throw THttpError(curl_easy_strerror(code), TFailure::Other);
}

}  // namespace

THttpReply PerformHttp(const std::string& url, TFormBody* form, const THttpOptions& options) {
  GlobalInitOnce();
  std::unique_ptr<CURL, TEasyFree> handle(curl_easy_init());
  if (!handle) throw THttpError("The HTTP client could not be created", TFailure::Other);
  CURL* h = handle.get();
  TTransfer transfer{{}, h, options, std::chrono::steady_clock::now() + options.Deadline, {}};
  char details[CURL_ERROR_SIZE] = "";
  const auto timeoutMs = static_cast<long>(options.Timeout.count());
  // Seconds without a single byte moving; curl counts whole seconds.
  const long stallSeconds = std::max(1L, (timeoutMs + 999) / 1000);

  Set(h, CURLOPT_ERRORBUFFER, details);
  Set(h, CURLOPT_URL, url.c_str());
  Set(h, CURLOPT_PROTOCOLS_STR, "http,https");
  Set(h, CURLOPT_NOSIGNAL, 1L);
  Set(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  Set(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  Set(h, CURLOPT_LOW_SPEED_TIME, stallSeconds);
  Set(h, CURLOPT_SSL_VERIFYPEER, 1L);
  Set(h, CURLOPT_SSL_VERIFYHOST, 2L);
  Set(h, CURLOPT_WRITEFUNCTION, WriteBody);
  Set(h, CURLOPT_WRITEDATA, &transfer);
  Set(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.MaxReplyBytes));
  Set(h, CURLOPT_NOPROGRESS, 0L);
  Set(h, CURLOPT_XFERINFOFUNCTION, CheckProgress);
  Set(h, CURLOPT_XFERINFODATA, &transfer);

  std::string caBundle;
  if (!options.ExtraCAFile.empty()) {
    caBundle = CombinedCABundle(h, options.ExtraCAFile);
    curl_blob blob{caBundle.data(), caBundle.size(), CURL_BLOB_NOCOPY};
    Set(h, CURLOPT_CAINFO_BLOB, &blob);
  }

  std::unique_ptr<curl_slist, TSlistFree> headers;
  if (form) {
    headers.reset(curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded"));
    if (!headers) throw std::bad_alloc();
    Set(h, CURLOPT_HTTPHEADER, headers.get());
    Set(h, CURLOPT_POST, 1L);
    Set(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form->Size()));
    Set(h, CURLOPT_READFUNCTION, ReadForm);
    Set(h, CURLOPT_READDATA, form);
  }

  const CURLcode code = curl_easy_perform(h);
  if (code == CURLE_FILESIZE_EXCEEDED) {
    throw THttpError(ReplyTooLargeMessage(options.MaxReplyBytes), TFailure::Other);
  }
  if (code != CURLE_OK && !transfer.StopReason.empty()) {
    throw THttpError(transfer.StopReason, transfer.StopFailure);
  }
  if (code != CURLE_OK) throw THttpError(FailureMessage(code, details, url), FailureOf(code));
  THttpReply& reply = transfer.Reply;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply.Status);
  char* contentType = nullptr;
  if (curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType) {
    reply.ContentType = contentType;
  }
  return std::move(reply);
}

}  // namespace linkdesk
