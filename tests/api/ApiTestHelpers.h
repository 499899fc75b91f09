#pragma once
// Running TAPI requests in tests: a request environment on a pumped test dispatcher, and what a
// callback saw.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "api/TAPI.h"
#include "support/TestDispatcher.h"

namespace linkdesk::test {

// What the callback of one request saw.
struct ApiOutcome {
  int Callbacks = 0;
  bool OnUiThread = false;
  bool Success = false;
  std::string Error;
  TFailure Failure = TFailure::None;
  TAPI::TRequest Request = TAPI::rqPlaylist;
  bool IsInsert = false;
  std::unique_ptr<TPlaylist> Playlist;
  int32_t PlaylistPos = 0;
};

class ApiHarness {
 public:
  ApiHarness();

  std::shared_ptr<TSettings> Settings = std::make_shared<TSettings>();
  std::shared_ptr<TestDispatcher> Dispatcher = std::make_shared<TestDispatcher>();
  std::chrono::milliseconds Timeout{5000};
  std::string ExtraCAFile;
  std::chrono::milliseconds Deadline = TAPI::TEnvironment{}.Deadline;
  uint64_t MaxReplyBytes = TAPI::TEnvironment{}.MaxReplyBytes;

  // Points the settings at 127.0.0.1:port with the given credentials.
  void Connect(int port, bool tls, const std::string& user = "presenter",
               const std::string& pass = "linkdesk");

  TAPI::TEnvironment Environment() const;

  // Creates a request with a recording callback, lets start() call its one operation, and pumps
  // the dispatcher until the callback ran.
  ApiOutcome Run(const std::function<void(TAPI&)>& start);
};

// A small FLAC stream: signature, STREAMINFO for seconds of 44.1 kHz stereo, then payload
// filler bytes.
std::string MakeFlac(int seconds, size_t payload = 64);

// Percent-decoding of a form or query value ("+" is a space).
std::string UrlDecode(const std::string& text);

}  // namespace linkdesk::test
