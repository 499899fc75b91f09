// How a request is stopped from outside and by its own limits: a cancel from the UI thread, the
// size of a reply, the deadline of the whole exchange.

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>

#include "ApiTestHelpers.h"
#include "api/HttpExchange.h"
#include "api/ReplyRoom.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::ApiHarness;
using test::LocalHttpServer;

void GetPlaylist(TAPI& api) { api.GetPlaylistContents(); }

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
  EXPECT_EQ(outcome.Failure, TFailure::Cancelled);
  EXPECT_TRUE(outcome.IsInsert);

  server.Release();
  EXPECT_LT(server.Received(), size_t{16} << 20);  // the body never arrived whole
}

// The most a loopback connection can hold in flight: the largest receive and send buffers the
// kernel may give its two ends.
uint64_t SocketBufferBound() {
  uint64_t bound = 0;
  for (const char* path : {"/proc/sys/net/ipv4/tcp_rmem", "/proc/sys/net/ipv4/tcp_wmem"}) {
    std::ifstream file(path);
    uint64_t low = 0, initial = 0, most = 64 << 20;
    file >> low >> initial >> most;
    bound += most;
  }
  return bound;
}

// Answers every GET with a body of the given shape and counts the bytes it got out.
class ReplyServer {
 public:
  enum Shape { Announced, Chunked, EndlessChunked };

  ReplyServer(Shape shape, uint64_t size, int status = 200)
      : server_([=, this](httplib::Server& s) {
          s.Get("/", [=, this](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            if (shape == Announced) {
              response.set_content(std::string(size, ' '), "text/xml");
              return;
            }
            response.set_chunked_content_provider(
                "text/xml", [=, this](size_t, httplib::DataSink& sink) {
                  static const std::string piece(64 << 10, ' ');
                  const uint64_t left = shape == EndlessChunked ? piece.size() : size - sent_;
                  const size_t n = static_cast<size_t>(std::min<uint64_t>(piece.size(), left));
                  // A guard: a client without a limit would otherwise read for ever.
                  if (n == 0 || sent_ > (uint64_t{4} << 30)) {
                    sink.done();
                    return true;
                  }
                  if (!sink.write(piece.data(), n)) return false;
                  sent_ += n;
                  return true;
                });
          });
        }) {}

  int Port() const { return server_.Port(); }
  uint64_t Sent() const { return sent_; }

 private:
  std::atomic<uint64_t> sent_{0};
  LocalHttpServer server_;  // last: stops before the members its handler uses go
};

TEST(TAPILimitsTest, RepliesAreBoundedAnnouncedOrNot) {
  constexpr uint64_t kLimit = 1 << 20;
  const struct {
    const char* name;
    ReplyServer::Shape shape;
    uint64_t size;
    int status;
    bool success;
  } cases[] = {
      {"announced, at the limit", ReplyServer::Announced, kLimit, 200, true},
      {"announced, one byte more", ReplyServer::Announced, kLimit + 1, 200, false},
      {"chunked, at the limit", ReplyServer::Chunked, kLimit, 200, true},
      {"chunked, one byte more", ReplyServer::Chunked, kLimit + 1, 200, false},
      {"chunked without end", ReplyServer::EndlessChunked, 0, 200, false},
      {"error text without end", ReplyServer::EndlessChunked, 0, 500, false},
  };
  for (const auto& c : cases) {
    ReplyServer server(c.shape, c.size, c.status);
    ApiHarness harness;
    harness.MaxReplyBytes = kLimit;
    harness.Connect(server.Port(), false);
    const auto outcome = harness.Run(GetPlaylist);
    EXPECT_EQ(outcome.Callbacks, 1) << c.name;
    EXPECT_EQ(outcome.Success, c.success) << c.name << ": " << outcome.Error;
    if (!c.success) {
      EXPECT_EQ(outcome.Error, "The server's reply is too large (over 1 MiB).") << c.name;
    }
    // The server got out no more than the limit and what the sockets hold.
    EXPECT_LE(server.Sent(), kLimit + SocketBufferBound()) << c.name;
  }
}

// The body's buffer never passes its announced length or the limit, so an endless body costs no
// more than the limit: growth by doubling would overshoot it and hold two buffers at once.
TEST(TAPILimitsTest, TheReplyBufferStaysWithinTheAnnouncedLengthOrTheLimit) {
  constexpr uint64_t kLimit = 1000000;
  const struct {
    const char* name;
    ReplyServer::Shape shape;
    uint64_t size;
    uint64_t most;
  } cases[] = {
      {"announced", ReplyServer::Announced, 300000, 300000},
      {"announced, at the limit", ReplyServer::Announced, kLimit, kLimit},
      {"chunked", ReplyServer::Chunked, 900000, kLimit},
      {"chunked, at the limit", ReplyServer::Chunked, kLimit, kLimit},
  };
  for (const auto& c : cases) {
    ReplyServer server(c.shape, c.size);
    THttpOptions options;
    options.MaxReplyBytes = kLimit;
    const THttpReply reply =
        PerformHttp("http://127.0.0.1:" + std::to_string(server.Port()) + "/", nullptr, options);
    EXPECT_EQ(reply.Body.size(), c.size) << c.name;
    EXPECT_LE(reply.Body.capacity(), c.most) << c.name;
  }
}

// Bodies that arrive at the same time share the limit, so two replies without end hold it once,
// not twice: while another exchange holds most of it, a body that fits the limit alone fails.
TEST(TAPILimitsTest, BodiesArrivingAtTheSameTimeShareTheLimit) {
  constexpr uint64_t kLimit = 1000000;
  ReplyServer server(ReplyServer::Announced, 300000);
  THttpOptions options;
  options.MaxReplyBytes = kLimit;
  const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/";
  {
    TReplyRoom other(kLimit);
    ASSERT_TRUE(other.Take(kLimit - 200000));
    try {
      PerformHttp(url, nullptr, options);
      ADD_FAILURE() << "a body past the shared limit was taken";
    } catch (const THttpError& error) {
      EXPECT_EQ(std::string(error.what()), ReplyTooLargeMessage(kLimit));
    }
    EXPECT_FALSE(other.Take(200001));
  }
  // Given back: the whole limit is there again.
  EXPECT_EQ(PerformHttp(url, nullptr, options).Body.size(), 300000u);
  TReplyRoom alone(kLimit);
  EXPECT_TRUE(alone.Take(kLimit));
}

TEST(TAPILimitsTest, TheLimitIsNamedInMiB) {
  EXPECT_EQ(ReplyTooLargeMessage(uint64_t{64} << 20),
            "The server's reply is too large (over 64 MiB).");
  EXPECT_EQ(ReplyTooLargeMessage(uint64_t{3} << 19),
            "The server's reply is too large (over 1.5 MiB).");
  EXPECT_EQ(TAPI::TEnvironment{}.MaxReplyBytes, uint64_t{64} << 20);
}

// Sends one byte of a body that never ends, then another whenever the last one went out, until
// the client leaves.
class TricklingServer {
 public:
  TricklingServer()
      : server_([this](httplib::Server& s) {
          s.Get("/", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(
                "text/xml", [this](size_t, httplib::DataSink& sink) {
                  // Pacing, not synchronisation: slow enough that the stall time-out never fires.
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
                  if (sink.write(" ", 1)) return true;
                  std::lock_guard lock(mutex_);
                  left_ = true;
                  changed_.notify_all();
                  return false;
                });
          });
        }) {}

  int Port() const { return server_.Port(); }
  void AwaitClientLeft() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return left_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool left_ = false;
  LocalHttpServer server_;  // last: stops before the members its handler uses go
};

TEST(TAPILimitsTest, AReplyThatNeverEndsFailsAtTheDeadline) {
  TricklingServer server;
  ApiHarness harness;
  harness.Timeout = std::chrono::milliseconds(5000);
  harness.Deadline = std::chrono::milliseconds(500);
  harness.Connect(server.Port(), false);
  const auto outcome = harness.Run(GetPlaylist);
  EXPECT_EQ(outcome.Callbacks, 1);
  EXPECT_FALSE(outcome.Success);
  EXPECT_EQ(outcome.Error, "The server did not finish its reply in time.");
  server.AwaitClientLeft();
}

TEST(TAPILimitsTest, InsertsGetTimeForTheirBodyOnTopOfTheDeadline) {
  TAPI::TEnvironment environment;
  EXPECT_EQ(TAPI::ExchangeDeadline(environment, 0), std::chrono::minutes(2));
  EXPECT_EQ(TAPI::ExchangeDeadline(environment, uint64_t{45} << 20),
            std::chrono::minutes(2) + std::chrono::seconds(45 * 16));
  environment.Deadline = std::chrono::milliseconds(100);
  environment.DeadlinePerMiB = std::chrono::milliseconds(1000);
  EXPECT_EQ(TAPI::ExchangeDeadline(environment, uint64_t{3} << 19),
            std::chrono::milliseconds(1600));
  EXPECT_EQ(TAPI::ExchangeDeadline(environment, 1), std::chrono::milliseconds(101));  // rounded up
}

}  // namespace
}  // namespace linkdesk
