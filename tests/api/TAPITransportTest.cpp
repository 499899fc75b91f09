// TAPI against peers that misbehave on purpose: statuses, silence, refusals, odd server texts,
// charsets and command replies.

#include <gtest/gtest.h>

#include <atomic>

#include "ApiTestHelpers.h"
#include "TransportTexts.h"
#include "support/LocalHttpServer.h"

namespace linkdesk {
namespace {

using test::ApiHarness;
using test::LocalHttpServer;

// The shared starter for tests that only fetch the playlist.
void GetPlaylist(TAPI& api) { api.GetPlaylistContents(); }

// Every status from 200 to 299 succeeds, even with an empty body, which gives an empty playlist;
// from 300 up, the body itself becomes the error text, even when empty.
TEST(TAPITransportTest, OnlyStatuses200To299Succeed) {
  const struct {
    int status;
    std::string body;
    bool success;
  } cases[] = {
      {200, "<p><TRACK CASTTITLE=\"A\"/></p>", true},
      {200, "", true},
      {204, "", true},
      {299, "<p><track/></p>", true},
      {299, "", true},
      {300, "Multiple", false},
      {300, "", false},
      {404, "No such page", false},
      {500, "Server broke", false},
      {500, "", false},
  };
  for (const auto& c : cases) {
    // A fresh server for each case, so no status carries over to the next.
    LocalHttpServer server([&](httplib::Server& s) {
      s.Get("/", [&](const httplib::Request&, httplib::Response& response) {
        response.status = c.status;
        if (!c.body.empty()) response.set_content(c.body, "text/xml");
      });
    });
    ApiHarness harness;
    harness.Connect(server.Port(), false);
    const auto outcome = harness.Run(GetPlaylist);
    EXPECT_EQ(outcome.Callbacks, 1);
    EXPECT_EQ(outcome.Success, c.success) << c.status;
    if (c.success) {
      ASSERT_NE(outcome.Playlist, nullptr);
      // Either body holds one TRACK element, lower-case tag included, so one entry; an empty body
      // gives none.
      EXPECT_EQ(outcome.Playlist->size(), c.body.empty() ? 0u : 1u);
      EXPECT_EQ(outcome.Error, "");
    } else {
      EXPECT_EQ(outcome.Error, c.body) << c.status;
      EXPECT_EQ(outcome.Playlist, nullptr);
    }
  }
}

TEST(TAPITransportTest, Status199IsAFailure) {
  // An informational status is not a final answer; the exchange must not count as a success.
  LocalHttpServer server([](httplib::Server& s) {
    s.Get("/", [](const httplib::Request&, httplib::Response& response) {
      // A short time-out bounds the wait in case the client reads 199 as interim and keeps waiting
      // for a final status.
      response.status = 199;
      response.set_content("early", "text/plain");
    });
  });
  ApiHarness harness;
  harness.Timeout = std::chrono::milliseconds(1000);
  harness.Connect(server.Port(), false);
  const auto outcome = harness.Run(GetPlaylist);
  EXPECT_EQ(outcome.Callbacks, 1);
  EXPECT_FALSE(outcome.Success);
  EXPECT_NE(outcome.Error, "");
}

TEST(TAPITransportTest, SendsTheCredentialsAndActionsInTheQuery) {
  std::mutex mutex;
  std::vector<httplib::Params> seen;
  LocalHttpServer server([&](httplib::Server& s) {
    s.Get("/", [&](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex);
      seen.push_back(request.params);
      response.set_content("OK", "text/plain");
    });
  });
  ApiHarness harness;
  // User name and password contain '&', '+', '=', '%', a space and non-ASCII bytes; they arrive
  // intact only if every query value is encoded.
  harness.Connect(server.Port(), false, "Jos\xC3\xA9 M&x", "p+s=s w%rd");
  EXPECT_TRUE(harness.Run([](TAPI& api) { api.DeletePlaylistTrack(4); }).Success);
  EXPECT_TRUE(harness.Run([](TAPI& api) { api.DeletePlaylistTrack(0); }).Success);
  EXPECT_TRUE(harness.Run([](TAPI& api) { api.MovePlaylistTrack(2, 0); }).Success);
  EXPECT_TRUE(harness.Run([](TAPI& api) { api.GetPlaybackInfo(); }).Success);
  EXPECT_TRUE(harness.Run(GetPlaylist).Success);

  // Positions go out one-based: DeletePlaylistTrack(4) sends pos 5 and MovePlaylistTrack(2, 0)
  // sends pos1 3 and pos2 1.
  const std::vector<httplib::Params> expected = {
      {{"action", "delete"}, {"pos", "5"}},
      {{"action", "delete"}, {"pos", "1"}},
      {{"action", "move"}, {"pos1", "3"}, {"pos2", "1"}},
      {{"action", "playbackinfo"}},
      {{"action", "getplaylist2"}},
  };
  std::lock_guard lock(mutex);  // the server's threads wrote it
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    // Params is a multimap, so the comparison ignores the order of the parameters in the query.
    httplib::Params want = expected[i];
    want.emplace("user", "Jos\xC3\xA9 M&x");
    want.emplace("pass", "p+s=s w%rd");
    EXPECT_EQ(seen[i], want) << i;
  }
}

// Only the exact text "OK" succeeds; case, a trailing CRLF, a leading space or an empty reply
// fail, and the error is the reply unchanged.
TEST(TAPITransportTest, CommandRepliesOtherThanOKFail) {
  const struct {
    std::string reply;
    bool success;
  } cases[] = {{"OK", true}, {"ok", false}, {"OK\r\n", false}, {" OK", false},
               {"Position out of range", false}, {"", false}};
  for (const auto& c : cases) {
    LocalHttpServer server([&](httplib::Server& s) {
      s.Get("/", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(c.reply, "text/plain");
      });
    });
    ApiHarness harness;
    harness.Connect(server.Port(), false);
    // Both command kinds, delete and move, are checked against the same reply.
    for (const auto& start : std::vector<std::function<void(TAPI&)>>{
             [](TAPI& api) { api.DeletePlaylistTrack(1); },
             [](TAPI& api) { api.MovePlaylistTrack(1, 2); }}) {
      const auto outcome = harness.Run(start);
      EXPECT_EQ(outcome.Success, c.success) << c.reply;
      EXPECT_EQ(outcome.Error, c.success ? "" : c.reply);
    }
  }
}

TEST(TAPITransportTest, BodiesAreDecodedByTheirCharset) {
  LocalHttpServer server([](httplib::Server& s) {
    s.Get("/", [](const httplib::Request& request, httplib::Response& response) {
      const std::string action = request.get_param_value("action");
      // The action picks the charset: a Latin-1 playlist, an unknown charset for playback info,
      // and a Latin-1 500 error for commands.
      if (action == "getplaylist2") {
        response.set_content("<p><TRACK CASTTITLE=\"Caf\xE9\"/></p>", "text/xml; charset=ISO-8859-1");
      } else if (action == "playbackinfo") {
        response.set_content("<p><Playback playlistpos=\"2\"/></p>", "text/xml; charset=x-unknown");
      } else {
        response.status = 500;
        response.set_content("Fehler: \xFC", "text/plain; charset=latin1");
      }
    });
  });
  ApiHarness harness;
  harness.Connect(server.Port(), false);

  auto playlist = harness.Run(GetPlaylist);
  ASSERT_TRUE(playlist.Success);
  ASSERT_EQ(playlist.Playlist->size(), 1u);
  // The Latin-1 title must come out re-encoded as UTF-8.
  EXPECT_EQ((*playlist.Playlist)[0].Title, "Caf\xC3\xA9");

  // An unknown charset still ends the request with its one callback, as a failure.
  auto info = harness.Run([](TAPI& api) { api.GetPlaybackInfo(); });
  EXPECT_EQ(info.Callbacks, 1);
  EXPECT_FALSE(info.Success);
  EXPECT_NE(info.Error.find("x-unknown"), std::string::npos) << info.Error;

  auto failed = harness.Run([](TAPI& api) { api.DeletePlaylistTrack(0); });
  // A failure's text is converted by its charset too.
  EXPECT_EQ(failed.Error, "Fehler: \xC3\xBC");
}

TEST(TAPITransportTest, APlaylistDeclaringItsEncodingOnlyInTheXmlShowsRightly) {
  LocalHttpServer server([](httplib::Server& s) {
    s.Get("/", [](const httplib::Request&, httplib::Response& response) {
      // No charset in the Content-Type header; only the XML declaration names windows-1252, and
      // the title carries bytes that must be decoded by it to give the expected UTF-8.
      response.set_content(
          "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
          "<playlist><TRACK CASTTITLE=\"Caf\xE9 \x80\" DURATION=\"3:10\"/></playlist>",
          "text/xml");
    });
  });
  ApiHarness harness;
  harness.Connect(server.Port(), false);
  const auto outcome = harness.Run(GetPlaylist);
  ASSERT_TRUE(outcome.Success) << outcome.Error;
  ASSERT_EQ(outcome.Playlist->size(), 1u);
  EXPECT_EQ((*outcome.Playlist)[0].Title, "Caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(TAPITransportTest, ReachesAServerAtALiteralIPv6Address) {
  std::unique_ptr<LocalHttpServer> server;
  try {
    // The constructor throws runtime_error when ::1 can't be bound; the test is skipped then.
    server = std::make_unique<LocalHttpServer>(
        [](httplib::Server& s) {
          s.Get("/", [](const httplib::Request& request, httplib::Response& response) {
            // Any Host value other than "[::1]:port" gets a reply other than "OK", so the delete
            // fails.
            const bool bracketed = request.get_header_value("Host").starts_with("[::1]:");
            response.set_content(bracketed ? "OK" : "wrong Host", "text/plain");
          });
        },
        "::1");
  } catch (const std::runtime_error& e) {
    GTEST_SKIP() << "no IPv6 loopback on this machine: " << e.what();
  }
  ApiHarness harness;
  harness.Connect(server->Port(), false);
  {
    std::lock_guard lock(harness.Settings->Monitor);
    // A bare "::1" in the settings: the client must bracket it in the URL and in the Host header.
    harness.Settings->Server = "::1";
  }
  const auto outcome = harness.Run([](TAPI& api) { api.DeletePlaylistTrack(0); });
  EXPECT_TRUE(outcome.Success) << outcome.Error;
}

TEST(TAPITransportTest, NetworkFailuresGiveTheClientsMessage) {
  test::LoopbackPort silent(true);
  test::LoopbackPort refusing(false);
  const struct {
    const char* name;
    std::string server;
    int port;
    std::string messagePart;
  } cases[] = {
      {"never answers", "127.0.0.1", silent.Port(), test::kTimedOutText},
      {"refused", "127.0.0.1", refusing.Port(), test::kRefusedText},
      {"port 0", "127.0.0.1", 0, ""},
      // The text goes into the URL unchanged: the port lands in the path, port 80 is used.
      {"path in the server text", "127.0.0.1/path", refusing.Port(), "port 80"},
  };
  for (const auto& c : cases) {
    ApiHarness harness;
    // A one-second time-out keeps the silent case short.
    harness.Timeout = std::chrono::milliseconds(1000);
    harness.Connect(c.port, false, "presenter", "Secret-Pa55");
    {
      std::lock_guard lock(harness.Settings->Monitor);
      harness.Settings->Server = c.server;
    }
    const auto outcome = harness.Run(GetPlaylist);
    EXPECT_EQ(outcome.Callbacks, 1) << c.name;
    EXPECT_FALSE(outcome.Success) << c.name;
    EXPECT_NE(outcome.Error, "") << c.name;
    // find("") returns 0, so the port 0 case checks only that the error is not empty.
    EXPECT_NE(outcome.Error.find(c.messagePart), std::string::npos) << c.name << ": " << outcome.Error;
    // The password must never appear in an error text.
    EXPECT_EQ(outcome.Error.find("Secret-Pa55"), std::string::npos) << outcome.Error;
  }
}

TEST(TAPITransportTest, EmptyServerSendsNothing) {
  std::atomic<int> requests{0};
  LocalHttpServer server([&](httplib::Server& s) {
    s.Get("/", [&](const httplib::Request&, httplib::Response&) { ++requests; });
  });
  ApiHarness harness;
  harness.Connect(server.Port(), false);
  {
    std::lock_guard lock(harness.Settings->Monitor);
    // With no server set, each of the four request kinds must fail before connecting, with the
    // Settings message, and the counter stays at zero.
    harness.Settings->Server.clear();
  }
  for (const auto& start : std::vector<std::function<void(TAPI&)>>{
           GetPlaylist, [](TAPI& api) { api.GetPlaybackInfo(); },
           [](TAPI& api) { api.DeletePlaylistTrack(0); },
           [](TAPI& api) { api.MovePlaylistTrack(0, 1); }}) {
    const auto outcome = harness.Run(start);
    EXPECT_EQ(outcome.Callbacks, 1);
    EXPECT_FALSE(outcome.Success);
    EXPECT_EQ(outcome.Error, "Connection not configured. Please open Settings.");
  }
  EXPECT_EQ(requests, 0);
}

}  // namespace
}  // namespace linkdesk
