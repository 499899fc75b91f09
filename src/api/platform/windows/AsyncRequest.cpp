#include "api/platform/windows/AsyncRequest.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "api/HttpExchange.h"
#include "api/platform/windows/WinHttpErrors.h"

namespace linkdesk {

struct TAsyncRequest::TState {
  HINTERNET Request;
  std::vector<char> Buffer = std::vector<char>(kBufferSize);
  std::atomic<bool> Closed{false};

  std::mutex Mutex;
  std::condition_variable Changed;
  // The outcome of the step in flight, under Mutex.
  bool Completed = false;
  DWORD Error = ERROR_SUCCESS;
  DWORD Bytes = 0;
  std::string Abandoned;  // why a callback gave the request up
  // WinHTTP's verdict on the server's certificate, told before the step fails.
  DWORD SecureFailure = 0;

  void Close() {
    if (!Closed.exchange(true)) WinHttpCloseHandle(Request);
  }
  void Complete(DWORD error, DWORD bytes) {
    std::lock_guard lock(Mutex);
    Completed = true;
    Error = error;
    Bytes = bytes;
    Changed.notify_all();
  }
  void Abandon(std::string why) {
    {
      std::lock_guard lock(Mutex);
      Abandoned = std::move(why);
    }
    Close();
  }
};

namespace {

// The context value of the request handle: one reference to the shared state, given up when
// WinHTTP lets the handle go.
using THolder = std::shared_ptr<TAsyncRequest::TState>;

void CALLBACK OnStatus(HINTERNET, DWORD_PTR context, DWORD status, void* info,
                       DWORD length) {
  auto* holder = reinterpret_cast<THolder*>(context);
  if (!holder) return;
  if (status == WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING) {
    (*holder)->Complete(ERROR_WINHTTP_OPERATION_CANCELLED, 0);
    delete holder;
    return;
  }
  // The owner may give up meanwhile, and closing the handle below may let go of the holder.
  const THolder keep = *holder;
  TAsyncRequest::TState& state = *keep;
  try {
    switch (status) {
      case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
      case WINHTTP_CALLBACK_STATUS_WRITE_COMPLETE:
      case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
        state.Complete(ERROR_SUCCESS, 0);
        break;
      case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
        state.Complete(ERROR_SUCCESS, *static_cast<DWORD*>(info));
        break;
      case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
        state.Complete(ERROR_SUCCESS, length);
        break;
      case WINHTTP_CALLBACK_STATUS_SECURE_FAILURE: {
        std::lock_guard lock(state.Mutex);
        state.SecureFailure = *static_cast<DWORD*>(info);
        break;
      }
      case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
        state.Complete(static_cast<WINHTTP_ASYNC_RESULT*>(info)->dwError, 0);
        break;
      default:
        break;
    }
  } catch (const std::exception& e) {
    // Nothing may leave a callback of WinHTTP's; the request is stopped instead.
    state.Abandon(e.what());
  }
}

}  // namespace

TAsyncRequest::TAsyncRequest(HINTERNET request, std::string server,
                             const std::atomic<bool>* cancelled,
                             std::chrono::steady_clock::time_point deadline)
    : FServer(std::move(server)), FCancelled(cancelled), FDeadline(deadline) {
  try {
    FState = std::make_shared<TState>();
  } catch (...) {
    WinHttpCloseHandle(request);
    throw;
  }
  FState->Request = request;
  auto holder = std::make_unique<THolder>(FState);
  void* context = holder.get();
  const DWORD flags = WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES |
                      WINHTTP_CALLBACK_FLAG_SECURE_FAILURE;
  if (!WinHttpSetOption(request, WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof context) ||
      WinHttpSetStatusCallback(request, OnStatus, flags, 0) == WINHTTP_INVALID_STATUS_CALLBACK) {
    const DWORD error = GetLastError();
    FState->Close();
    throw THttpError(WinHttpErrorText(error), TFailure::Other);
  }
  holder.release();  // now WinHTTP's, until the handle closes
}

TAsyncRequest::~TAsyncRequest() { FState->Close(); }

HINTERNET TAsyncRequest::Handle() const { return FState->Request; }

char* TAsyncRequest::Buffer() { return FState->Buffer.data(); }

template <class TStart>
DWORD TAsyncRequest::Run(TStart start) {
  TState& state = *FState;
  {
    std::lock_guard lock(state.Mutex);
    state.Completed = false;
    state.Error = ERROR_SUCCESS;
    state.Bytes = 0;
  }
  const auto stopped = [&]() -> const char* {
    if (FCancelled && FCancelled->load(std::memory_order_relaxed)) return kCancelledMessage;
    if (std::chrono::steady_clock::now() >= FDeadline) return kDeadlineMessage;
    return nullptr;
  };
  const auto stop = [&](const char* why) {
    // A server too slow to use is unreachable in the presenter's terms.
    throw THttpError(why, why == kCancelledMessage ? TFailure::Cancelled : TFailure::Unreachable);
  };
  if (const char* why = stopped()) stop(why);
  if (!start()) {
    const DWORD error = GetLastError();
    state.Complete(error, 0);
  }
  std::unique_lock lock(state.Mutex);
  // The cancel flag can't wake us, so it is looked at every quarter of a second.
  constexpr auto kLookAgain = std::chrono::milliseconds(250);
  while (!state.Completed) {
    if (const char* why = stopped()) stop(why);
    state.Changed.wait_until(lock, std::min(FDeadline, std::chrono::steady_clock::now() + kLookAgain));
  }
  if (!state.Abandoned.empty()) throw THttpError(state.Abandoned, TFailure::Other);
  if (state.Error != ERROR_SUCCESS) {
    std::string message = ExchangeErrorText(state.Error, FServer);
    const std::string certificate = SecureFailureText(state.SecureFailure);
    if (!certificate.empty()) message += ": " + certificate;
    throw THttpError(message, WinHttpFailure(state.Error));
  }
  return state.Bytes;
}

void TAsyncRequest::Send(const std::wstring& headers, DWORD bodyLength) {
  Run([&] {
    return WinHttpSendRequest(FState->Request,
                              headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
                              static_cast<DWORD>(headers.size()), WINHTTP_NO_REQUEST_DATA, 0,
                              bodyLength, 0);
  });
}

void TAsyncRequest::Write(DWORD size) {
  Run([&] { return WinHttpWriteData(FState->Request, FState->Buffer.data(), size, nullptr); });
}

void TAsyncRequest::ReceiveResponse() {
  Run([&] { return WinHttpReceiveResponse(FState->Request, nullptr); });
}

DWORD TAsyncRequest::Read() {
  // Waiting for data apart from reading it: a read asks for no more than is there, so it never
  // waits for a full buffer while a server trickles.
  const DWORD available =
      Run([&] { return WinHttpQueryDataAvailable(FState->Request, nullptr); });
  if (available == 0) return 0;
  return Run([&] {
    return WinHttpReadData(FState->Request, FState->Buffer.data(),
                           std::min(available, kBufferSize), nullptr);
  });
}

}  // namespace linkdesk
