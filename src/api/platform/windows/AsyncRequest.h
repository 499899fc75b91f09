#pragma once
// A WinHTTP request handle in asynchronous mode, driven as if each step blocked: every step is
// started and then awaited on the calling thread, which looks at the cancel flag and the
// deadline a few times a second meanwhile. Giving up closes the handle, which makes WinHTTP
// abort whatever it is doing for it; nothing waits for that to finish.
//
// Threading: the owner calls everything on one thread. WinHTTP's callbacks arrive on its own
// threads and touch only the shared state, which lives until WinHTTP lets the handle go, so a
// step abandoned on cancel never writes into freed memory. Every step throws THttpError:
// WinHTTP's failure (a refused server certificate among them), kCancelledMessage or
// kDeadlineMessage.

#include <windows.h>
#include <winhttp.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

namespace linkdesk {

class TAsyncRequest {
 public:
  struct TState;

  // Takes over request, opened in an asynchronous session; server ("host port 80") is the name
  // messages give the server.
  TAsyncRequest(HINTERNET request, std::string server, const std::atomic<bool>* cancelled,
                std::chrono::steady_clock::time_point deadline);
  ~TAsyncRequest();  // closes the handle
  TAsyncRequest(const TAsyncRequest&) = delete;
  TAsyncRequest& operator=(const TAsyncRequest&) = delete;

  HINTERNET Handle() const;

  // Sends the request line and headers (one or more "Name: value\r\n" lines, or empty) and
  // announces a body of bodyLength bytes.
  void Send(const std::wstring& headers, DWORD bodyLength);
  // Room for the next piece of the body, and writing its first size bytes.
  char* Buffer();
  static constexpr DWORD kBufferSize = 64 << 10;
  void Write(DWORD size);
  void ReceiveResponse();
  // Reads the next piece of the reply's body into Buffer(); 0 at its end.
  DWORD Read();

 private:
  // Starts a step with start() (false: it failed at once) and waits for its completion.
  template <class TStart>
  DWORD Run(TStart start);

  std::shared_ptr<TState> FState;
  std::string FServer;
  const std::atomic<bool>* FCancelled;
  std::chrono::steady_clock::time_point FDeadline;
};

}  // namespace linkdesk
