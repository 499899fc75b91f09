// How requests meet the UI thread: one callback each, on the dispatcher's thread, in the order
// the requests finish; dropped after shut-down; every request frees itself; exit is not held up.

#include <gtest/gtest.h>

#include <condition_variable>

#include "ApiTestHelpers.h"
#include "support/ChildProcess.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::ApiHarness;
using test::LocalHttpServer;

// A server whose delete replies "R<pos>" once the test releases that position.
class GatedServer {
 public:
  GatedServer()
      : server_([this](httplib::Server& s) {
          s.Get("/", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string pos = request.get_param_value("pos");
            std::unique_lock lock(mutex_);
            ++arrived_;
            changed_.notify_all();
            changed_.wait(lock, [&] { return released_.count(pos) > 0; });
            response.set_content("R" + pos, "text/plain");
          });
        }) {}
  ~GatedServer() {
    for (int pos = 0; pos < 10; ++pos) Release(pos);
  }

  int Port() const { return server_.Port(); }
  void Release(int pos) {
    std::lock_guard lock(mutex_);
    released_.insert(std::to_string(pos));
    changed_.notify_all();
  }
  void AwaitArrivals(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return arrived_ >= count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::set<std::string> released_;
  int arrived_ = 0;
  LocalHttpServer server_;  // last: stops before the members its handler uses go
};

TEST(TAPIThreadingTest, CallbacksArriveOnceOnTheUiThreadInCompletionOrder) {
  GatedServer server;
  ApiHarness harness;
  harness.Connect(server.Port(), false);
  std::vector<std::string> order;
  bool allOnUiThread = true;
  for (int index = 0; index < 3; ++index) {
    TAPI::Create(
        [&](TAPI& sender) {
          order.push_back(sender.Error());
          allOnUiThread = allOnUiThread && harness.Dispatcher->IsUiThread();
        },
        harness.Environment())
        ->DeletePlaylistTrack(index);  // pos index + 1
  }
  server.AwaitArrivals(3);
  for (int pos : {3, 1, 2}) {
    const size_t before = order.size();
    server.Release(pos);
    ASSERT_TRUE(harness.Dispatcher->PumpUntil([&] { return order.size() > before; }));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"R3", "R1", "R2"}));
  EXPECT_TRUE(allOnUiThread);
}

// Waits until the request holding token's copy has freed itself (a hang guard, not a timer).
bool Freed(const std::weak_ptr<int>& token) {
  for (int i = 0; i < 3000 && !token.expired(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return token.expired();
}

TEST(TAPIThreadingTest, AfterShutDownTheCallbackIsDroppedAndTheRequestFreesItself) {
  GatedServer server;
  ApiHarness harness;
  harness.Connect(server.Port(), false);
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  bool called = false;
  TAPI::Create([&called, token](TAPI&) { called = true; }, harness.Environment())
      ->DeletePlaylistTrack(0);
  token.reset();
  server.AwaitArrivals(1);
  harness.Dispatcher->Shutdown();  // the main window is gone
  server.Release(1);
  EXPECT_TRUE(Freed(watch));
  EXPECT_FALSE(called);
}

TEST(TAPITest, UnreadableInsertFileRaisesAndSendsNothing) {
  test::TempDir dir;
  ApiHarness harness;
  test::LoopbackPort refusing(false);
  harness.Connect(refusing.Port(), false);
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  TAPI* api = TAPI::Create([token](TAPI&) { ADD_FAILURE() << "no callback expected"; },
                           harness.Environment());
  token.reset();
  EXPECT_THROW(api->InsertVoiceTrack(1, dir.File("gone.flac")), std::system_error);
  EXPECT_TRUE(watch.expired());  // freed at once: no thread was started
}

TEST(TAPITest, NewRequestStartsZeroed) {
  // A reply without a Playback element leaves the position at its initial 0.
  LocalHttpServer server([](httplib::Server& s) {
    s.Get("/", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("<info/>", "text/xml");
    });
  });
  ApiHarness harness;
  harness.Connect(server.Port(), false);
  const auto outcome = harness.Run([](TAPI& api) { api.GetPlaybackInfo(); });
  EXPECT_TRUE(outcome.Success);
  EXPECT_EQ(outcome.PlaylistPos, 0);
  EXPECT_EQ(outcome.Error, "");
  EXPECT_FALSE(outcome.IsInsert);
  EXPECT_EQ(outcome.Playlist, nullptr);
}

TEST(TAPIThreadingTest, ProgramEndsPromptlyWithRequestsStuckOnASilentServer) {
  test::LoopbackPort silent(true);
  for (const char* scheme : {"http", "https"}) {
    test::ChildProcess probe({LINKDESK_API_EXIT_PROBE, std::to_string(silent.Port()), scheme});
    const auto status = probe.WaitFor(std::chrono::seconds(20));
    ASSERT_TRUE(status.has_value()) << scheme << ": still running";
    EXPECT_EQ(test::ExitCode(*status), 0)
        << scheme << ": status " << *status << "\n" << probe.Output();
  }
}

}  // namespace
}  // namespace linkdesk
