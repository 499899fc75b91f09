#include "api/HttpExchange.h"

#include <windows.h>
#include <winhttp.h>

#include <charconv>
#include <limits>
#include <memory>
#include <optional>

#include "api/ReplyRoom.h"
#include "api/platform/windows/AsyncRequest.h"
#include "api/platform/windows/TargetUrl.h"
#include "api/platform/windows/WinHttpErrors.h"
#include "util/platform/windows/WideText.h"

namespace linkdesk {
namespace {

struct THandleClose {
  void operator()(HINTERNET handle) const { WinHttpCloseHandle(handle); }
};
using THandle = std::unique_ptr<void, THandleClose>;

[[noreturn]] void ThrowLastError() {
  const DWORD error = GetLastError();
  throw THttpError(WinHttpErrorText(error), WinHttpFailure(error));
}

template <class T>
void SetOption(HINTERNET handle, DWORD option, T value) {
  if (!WinHttpSetOption(handle, option, &value, sizeof value)) ThrowLastError();
}

THandle OpenSession() {
  // The user's proxy settings; before Windows 8.1 WinHTTP only knows its machine-wide one.
  HINTERNET session =
      WinHttpOpen(L"Linkdesk", WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                  WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC);
  if (!session && GetLastError() == ERROR_INVALID_PARAMETER) {
    session = WinHttpOpen(L"Linkdesk", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                          WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC);
  }
  if (!session) ThrowLastError();
  THandle handle(session);
  // Windows 7 offers only TLS 1.0 unless told; systems that don't know TLS 1.3 refuse its flag.
  const DWORD modern = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3;
  if (!WinHttpSetOption(session, WINHTTP_OPTION_SECURE_PROTOCOLS, const_cast<DWORD*>(&modern),
                        sizeof modern)) {
    SetOption(session, WINHTTP_OPTION_SECURE_PROTOCOLS, DWORD{WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2});
  }
  return handle;
}

// A response header's value; none when the reply has no such header.
std::optional<std::wstring> HeaderText(HINTERNET request, DWORD query) {
  DWORD bytes = 0;
  WinHttpQueryHeaders(request, query, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER,
                      &bytes, WINHTTP_NO_HEADER_INDEX);
  const DWORD error = GetLastError();
  if (error == ERROR_WINHTTP_HEADER_NOT_FOUND) return std::nullopt;
  if (error != ERROR_INSUFFICIENT_BUFFER) ThrowLastError();
  std::wstring text(bytes / sizeof(wchar_t), L'\0');
  if (!WinHttpQueryHeaders(request, query, WINHTTP_HEADER_NAME_BY_INDEX, text.data(), &bytes,
                           WINHTTP_NO_HEADER_INDEX)) {
    ThrowLastError();
  }
  text.resize(bytes / sizeof(wchar_t));
  return text;
}

// The announced body length, when there is one that can be read.
std::optional<uint64_t> AnnouncedLength(HINTERNET request) {
  const auto text = HeaderText(request, WINHTTP_QUERY_CONTENT_LENGTH);
  if (!text) return std::nullopt;
  const std::string digits = Utf8FromWide(*text);
  uint64_t length = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return length;
}

void SendForm(TAsyncRequest& request, TFormBody& form, const THttpOptions& options) {
  uint64_t sent = 0;
  while (const size_t n = form.Read(request.Buffer(), TAsyncRequest::kBufferSize)) {
    request.Write(static_cast<DWORD>(n));
    sent += n;
    if (options.Sent) options.Sent(sent);
  }
}

THttpReply ReadReply(TAsyncRequest& request, const THttpOptions& options) {
  THttpReply reply;
  DWORD status = 0;
  DWORD size = sizeof status;
  if (!WinHttpQueryHeaders(request.Handle(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                           WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
    ThrowLastError();
  }
  reply.Status = static_cast<long>(status);
  if (const auto type = HeaderText(request.Handle(), WINHTTP_QUERY_CONTENT_TYPE)) {
    reply.ContentType = Utf8FromWide(*type);
  }
  const auto announced = AnnouncedLength(request.Handle());
  if (announced && *announced > options.MaxReplyBytes) {
    throw THttpError(ReplyTooLargeMessage(options.MaxReplyBytes), TFailure::Other);
  }
  // Room for the whole body at once, never grown by doubling: an endless body then costs no more
  // than the limit.
  reply.Body.reserve(static_cast<size_t>(announced ? *announced : options.MaxReplyBytes));
  // Exchanges at the same time share the limit.
  TReplyRoom room(options.MaxReplyBytes);
  while (const DWORD n = request.Read()) {
    if (!room.Take(n)) {
      throw THttpError(ReplyTooLargeMessage(options.MaxReplyBytes), TFailure::Other);
    }
    reply.Body.append(request.Buffer(), n);
  }
  return reply;
}

}  // namespace

THttpReply PerformHttp(const std::string& url, TFormBody* form, const THttpOptions& options) {
  const auto deadline = std::chrono::steady_clock::now() + options.Deadline;
  const TTargetUrl target = ReadTargetUrl(url);
  // WinHTTP trusts the system's store alone: a check of our own would have to let through the
  // handshake first, and whether the request (credentials and all) then waits for its verdict
  // is up to the system.
  if (!options.ExtraCAFile.empty()) {
    throw THttpError(
        "An extra certificate file can't be used on Windows; add its authority to the system's "
        "certificate store instead.",
        TFailure::Other);
  }
  if (form && form->Size() > std::numeric_limits<DWORD>::max()) {
    throw THttpError("The upload is too large to send (over 4 GiB).", TFailure::Other);
  }

  const THandle session = OpenSession();
  const THandle connection(WinHttpConnect(session.get(), target.Host.c_str(), target.Port, 0));
  if (!connection) ThrowLastError();
  HINTERNET handle = WinHttpOpenRequest(
      connection.get(), form ? L"POST" : L"GET", target.PathAndQuery.c_str(), nullptr,
      WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, target.Secure ? WINHTTP_FLAG_SECURE : 0);
  if (!handle) ThrowLastError();
  std::string server = Utf8FromWide(target.Host);
  server += " port ";
  server += std::to_string(target.Port);
  TAsyncRequest request(handle, std::move(server), options.Cancelled, deadline);

  // The limit of connecting and of each send and receive, that is of any stretch without
  // progress; the deadline covers the rest.
  const int timeout = static_cast<int>(options.Timeout.count());
  if (!WinHttpSetTimeouts(handle, timeout, timeout, timeout, timeout)) ThrowLastError();
  // The wait for the reply's headers has a limit of its own.
  SetOption(handle, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, static_cast<DWORD>(timeout));
  // Every exchange has a session of its own, so its connection is never used again: the server
  // is told so rather than left holding it open.
  SetOption(handle, WINHTTP_OPTION_DISABLE_FEATURE, DWORD{WINHTTP_DISABLE_KEEP_ALIVE});
  // A redirect would carry the credentials elsewhere; its status fails the request instead.
  SetOption(handle, WINHTTP_OPTION_REDIRECT_POLICY, DWORD{WINHTTP_OPTION_REDIRECT_POLICY_NEVER});

  if (form) {
    request.Send(L"Content-Type: application/x-www-form-urlencoded\r\n",
                 static_cast<DWORD>(form->Size()));
    SendForm(request, *form, options);
  } else {
    request.Send({}, 0);
  }
  request.ReceiveResponse();
  return ReadReply(request, options);
}

}  // namespace linkdesk
