// Why a request failed, as its receiver reads it inside the callback: the way to the server, the
// login, the server's own refusal, or something else.

#include <gtest/gtest.h>

#include "ApiTestHelpers.h"
#include "support/LocalHttpServer.h"

namespace linkdesk {
namespace {

using test::ApiHarness;
using test::LocalHttpServer;

// The server answers every request with status, body and content type.
struct TAnswer {
  // Answers default to 200 with text/plain, so a case need only give what differs.
  int Status = 200;
  std::string Body;
  std::string ContentType = "text/plain";
};

// Both 401 and 403 count as Unauthorized; 404 and 500 count as ServerRefused. A 200 whose body is
// not the expected "OK" after a delete also counts as a refusal, and a reply in an unknown charset
// counts as Other. The two loopback ports have no HTTP server, and both must count as Unreachable.
TEST(TAPIFailureTest, EveryOutcomeIsClassified) {
  test::LoopbackPort refusing(false);
  test::LoopbackPort silent(true);
  const auto deleteFirst = [](TAPI& api) { api.DeletePlaylistTrack(0); };
  const auto getPlaylist = [](TAPI& api) { api.GetPlaylistContents(); };
  const struct {
    const char* name;
    std::optional<TAnswer> answer;  // none: the port below, where nobody answers
    int port;
    std::function<void(TAPI&)> start;
    TFailure failure;
  } cases[] = {
      {"OK", TAnswer{200, "OK"}, 0, deleteFirst, TFailure::None},
      {"wrong password", TAnswer{403, "Wrong user name or password"}, 0, getPlaylist,
       TFailure::Unauthorized},
      {"login required", TAnswer{401, ""}, 0, getPlaylist, TFailure::Unauthorized},
      {"server error", TAnswer{500, "Database locked"}, 0, getPlaylist, TFailure::ServerRefused},
      {"not found", TAnswer{404, ""}, 0, getPlaylist, TFailure::ServerRefused},
      {"command refused", TAnswer{200, "Position out of range"}, 0, deleteFirst,
       TFailure::ServerRefused},
      {"unknown charset", TAnswer{200, "<p/>", "text/xml; charset=x-no-such-set"}, 0, getPlaylist,
       TFailure::Other},
      {"refused", std::nullopt, refusing.Port(), getPlaylist, TFailure::Unreachable},
      {"never answers", std::nullopt, silent.Port(), getPlaylist, TFailure::Unreachable},
  };
  for (const auto& c : cases) {
    // A server is started only for cases with an answer, and it lives just for this iteration. The
    // handler's reference to c therefore stays valid.
    std::optional<LocalHttpServer> server;
    if (c.answer) {
      server.emplace([&](httplib::Server& s) {
        s.Get("/", [&](const httplib::Request&, httplib::Response& response) {
          response.status = c.answer->Status;
          response.set_content(c.answer->Body, c.answer->ContentType);
        });
      });
    }
    ApiHarness harness;
    // 1000 ms instead of the default 5000 for each case.
    harness.Timeout = std::chrono::milliseconds(1000);
    // Cases with a server use its own port; the table's port is used only where nobody answers.
    harness.Connect(server ? server->Port() : c.port, false);
    const auto outcome = harness.Run(c.start);
    EXPECT_EQ(outcome.Failure, c.failure) << c.name << ": " << outcome.Error;
    EXPECT_EQ(outcome.Success, c.failure == TFailure::None) << c.name;
    // For server and login refusals the error is the body exactly as the server sent it, even when
    // that body is empty.
    if (c.failure == TFailure::ServerRefused || c.failure == TFailure::Unauthorized) {
      EXPECT_EQ(outcome.Error, c.answer->Body) << c.name;
    }
  }
}

// Without Connect the settings name no server, and the request fails as Unreachable with a hint to
// open Settings.
TEST(TAPIFailureTest, AMissingServerIsUnreachable) {
  ApiHarness harness;
  const auto outcome = harness.Run([](TAPI& api) { api.GetPlaybackInfo(); });
  EXPECT_EQ(outcome.Failure, TFailure::Unreachable);
  EXPECT_EQ(outcome.Error, "Connection not configured. Please open Settings.");
}

}  // namespace
}  // namespace linkdesk
