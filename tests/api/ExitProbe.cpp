// A program that leaves a request stuck on a silent server and then ends normally: the exit test
// checks that it ends promptly and without a crash (static destruction and library clean-up run
// while the request's thread still waits inside the HTTP client).
// Usage: api_exit_probe PORT http|https

#include <chrono>
#include <string>
#include <thread>

#include "api/TAPI.h"

namespace {

// The program's dispatcher after its main window is gone: runs nothing.
class ClosedDispatcher : public linkdesk::UiDispatcher {
 public:
  bool RunAndWait(std::function<void()>) override { return false; }
  void Post(std::function<void()>) override {}
  bool IsUiThread() const override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  auto settings = std::make_shared<linkdesk::TSettings>();
  settings->Server = "127.0.0.1";
  settings->Port = std::stoi(argv[1]);
  settings->TLS = std::string(argv[2]) == "https";
  linkdesk::TAPI::TEnvironment environment;
  environment.Settings = settings;
  environment.Dispatcher = std::make_shared<ClosedDispatcher>();
  for (int i = 0; i < 4; ++i) {
    linkdesk::TAPI::Create([](linkdesk::TAPI&) {}, environment)->GetPlaylistContents();
  }
  // Let the requests reach the server and wait there.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return 0;
}
