// How a request is stopped from outside and by its own limits: a cancel from the UI thread.

#include <gtest/gtest.h>

#include <condition_variable>

#include "ApiTestHelpers.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::ApiHarness;
using test::LocalHttpServer;

// Takes the first piece of an insert's body, then stops reading until released, so the upload
// stays in flight; afterwards it reads what is left and records how much arrived in all.
class StalledUploadServer {
 public:
  StalledUploadServer()
      : server_([this](httplib::Server& s) {
          s.Post("/", [this](const httplib::Request&, httplib::Response& response,
                             const httplib::ContentReader& reader) {
            size_t received = 0;
            reader([&](const char*, size_t size) {
              std::unique_lock lock(mutex_);
              if (received == 0) {
                arrived_ = true;
                changed_.notify_all();
                changed_.wait(lock, [&] { return released_; });
              }
              received += size;
              return true;
            });
            response.set_content("OK", "text/plain");
            std::lock_guard lock(mutex_);
            received_ = received;
            done_ = true;
            changed_.notify_all();
          });
        }) {}
  ~StalledUploadServer() { Release(); }

  int Port() const { return server_.Port(); }
  void AwaitArrival() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return arrived_; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  // Bytes of the body that reached the handler, once it is done.
  size_t Received() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return done_; });
    return received_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool arrived_ = false;
  bool released_ = false;
  bool done_ = false;
  size_t received_ = 0;
  LocalHttpServer server_;  // last: stops before the members its handler uses go
};

TEST(TAPILimitsTest, CancelAbortsAnUploadInFlight) {
  test::TempDir dir;
  // Far more than the socket buffers of both ends hold, so the upload can't finish by itself.
  const std::string file = dir.File("long.flac");
  test::WriteFile(file, test::MakeFlac(600, 16 << 20));
  StalledUploadServer server;
  ApiHarness harness;
  harness.Connect(server.Port(), false);

  const auto outcome = harness.Run([&](TAPI& api) {
    api.InsertVoiceTrack(1, file);
    server.AwaitArrival();
    api.Cancel();  // on the UI thread, before the callback
  });
  EXPECT_EQ(outcome.Callbacks, 1);
  EXPECT_TRUE(outcome.OnUiThread);
  EXPECT_FALSE(outcome.Success);
  EXPECT_EQ(outcome.Error, "The upload was cancelled.");
  EXPECT_TRUE(outcome.IsInsert);

  server.Release();
  EXPECT_LT(server.Received(), size_t{16} << 20);  // the body never arrived whole
}

}  // namespace
}  // namespace linkdesk
