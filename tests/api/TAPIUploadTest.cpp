// An insert's upload as its receiver sees it: the body is built on the worker, its progress
// arrives on the UI thread in whole percents before the callback, and a file that can't be read
// fails through the callback.

#include <gtest/gtest.h>

#include <atomic>

#include "ApiTestHelpers.h"
#include "support/FileFaults.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::ApiHarness;
using test::LocalHttpServer;

// Takes every insert whole and answers "OK", counting the bytes of its body.
class TakingServer {
 public:
  TakingServer()
      : server_([this](httplib::Server& s) {
          s.Post("/", [this](const httplib::Request&, httplib::Response& response,
                             const httplib::ContentReader& reader) {
            reader([this](const char*, size_t size) {
              received_ += size;
              return true;
            });
            response.set_content("OK", "text/plain");
          });
        }) {}
  int Port() const { return server_.Port(); }
  uint64_t Received() const { return received_; }

 private:
  std::atomic<uint64_t> received_{0};
  LocalHttpServer server_;  // last: stops before the members its handler uses go
};

TEST(TAPIUploadTest, ProgressRisesInWholePercentsToAHundredBeforeTheCallback) {
  test::TempDir dir;
  const std::string file = dir.File("take.flac");
  test::WriteFile(file, test::MakeFlac(600, 8 << 20));
  TakingServer server;
  ApiHarness harness;
  harness.Connect(server.Port(), false);
  std::vector<int> percents;
  bool calledBack = false;
  bool progressAfterCallback = false;

  const auto outcome = harness.Run([&](TAPI& api) {
    api.SetUploadProgress([&](int percent) {
      EXPECT_TRUE(harness.Dispatcher->IsUiThread());
      progressAfterCallback |= calledBack;
      percents.push_back(percent);
    });
    api.InsertVoiceTrack(2, file);
  });
  calledBack = true;
  harness.Dispatcher->PumpUntil([] { return false; }, std::chrono::milliseconds(0));

  EXPECT_TRUE(outcome.Success) << outcome.Error;
  EXPECT_FALSE(progressAfterCallback);
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.front(), 0);
  EXPECT_EQ(percents.back(), 100);
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  EXPECT_EQ(std::adjacent_find(percents.begin(), percents.end()), percents.end());  // no repeats
  EXPECT_GT(server.Received(), uint64_t{8} << 20);
}

TEST(TAPIUploadTest, AFileThatOpensButCannotBeReadFailsThroughTheCallback) {
  test::TempDir dir;
  const test::UnreadableFile unreadable(dir);
  TakingServer server;
  ApiHarness harness;
  harness.Connect(server.Port(), false);
  const auto outcome = harness.Run([&](TAPI& api) { api.InsertVoiceTrack(1, unreadable.Path()); });
  EXPECT_EQ(outcome.Callbacks, 1);
  EXPECT_FALSE(outcome.Success);
  EXPECT_TRUE(outcome.IsInsert);
  EXPECT_EQ(outcome.Failure, TFailure::Other);
  EXPECT_NE(outcome.Error.find("Cannot read file"), std::string::npos) << outcome.Error;
  EXPECT_EQ(server.Received(), 0u);
}

}  // namespace
}  // namespace linkdesk
