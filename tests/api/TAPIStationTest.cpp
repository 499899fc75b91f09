// TAPI end to end against the station simulator, over HTTP and HTTPS.

#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>

#include "ApiTestHelpers.h"
#include "TransportTexts.h"
#include "api/Base64.h"
#include "api/UrlEncode.h"
#include "support/StationSimProcess.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"
#include "support/TrustedTestAuthority.h"
#include "util/Utf8Path.h"

namespace linkdesk {
namespace {

using test::ApiHarness;
using test::ApiOutcome;
using test::StationSimProcess;
using test::TempDir;

// The password holds a space, '$' and '&', so it reaches the simulator intact only if every query
// and form value is percent-encoded; CredentialsNeverShowInOutput searches the log for both its
// plain and its encoded form.
constexpr const char* kPass = "S3cret pa$$&word";

// A simulator with a known playlist, over HTTP or HTTPS.
class StationTest : public ::testing::TestWithParam<bool> {
 protected:
  // Runs before each test, once for HTTP and once for HTTPS; everything it creates lives in dir_,
  // which is destroyed last of the members, so the simulator stops before its files go.
  void SetUp() override {
    // The playlist's second title holds '&' and '<>' to exercise XML escaping and the third holds
    // non-ASCII UTF-8; EveryRequestKindWorks checks these titles and the first duration of "3:10".
    test::WriteFile(dir_.File("playlist.txt"),
                    "# test playlist\n3:10\tFirst\n200\tSecond & <Third>\n0:45\tCaf\xC3\xA9\n");
    // The store folder must exist before the simulator starts; inserted voice tracks are written
    // there, and EveryRequestKindWorks reads them back.
    std::filesystem::create_directory(Utf8Path(dir_.File("store")));
    test::StationSimOptions options;
    options.Pass = kPass;
    options.PlaylistFile = dir_.File("playlist.txt");
    options.StoreFolder = dir_.File("store");
    // With TLS, fresh certificates are made in the temp dir; if this machine can't be made to
    // trust their authority, GTEST_SKIP ends SetUp before the simulator starts, and the test body
    // is skipped.
    if (Tls()) {
      certificates_ = test::MakeTestCertificates(dir_.Path());
      options.CertFile = certificates_.ServerCert;
      options.KeyFile = certificates_.ServerKey;
      trust_ = std::make_unique<test::TrustedTestAuthority>(certificates_.CAFile);
      if (!trust_->Trusted()) GTEST_SKIP() << trust_->WhyNot();
      harness_.ExtraCAFile = trust_->ExtraCAFile();
    }
    // The simulator starts only once options are complete; Connect then points the harness at its
    // port with the matching password.
    sim_ = std::make_unique<StationSimProcess>(options);
    harness_.Connect(sim_->Port(), Tls(), "presenter", kPass);
  }

  bool Tls() const { return GetParam(); }

  // Fetches the playlist through a fresh request and returns the titles in order; a failed fetch
  // is recorded as a failure and gives an empty list, so any comparison that follows fails too.
  std::vector<std::string> Titles() {
    const auto outcome = harness_.Run([](TAPI& api) { api.GetPlaylistContents(); });
    EXPECT_TRUE(outcome.Success) << outcome.Error;
    std::vector<std::string> titles;
    if (outcome.Playlist) {
      for (const auto& item : *outcome.Playlist) titles.push_back(item.Title);
    }
    return titles;
  }

  TempDir dir_;
  test::TestCertificates certificates_;
  std::unique_ptr<test::TrustedTestAuthority> trust_;
  std::unique_ptr<StationSimProcess> sim_;
  ApiHarness harness_;
};

TEST_P(StationTest, EveryRequestKindWorks) {
  const auto playlist = harness_.Run([](TAPI& api) { api.GetPlaylistContents(); });
  ASSERT_TRUE(playlist.Success) << playlist.Error;
  EXPECT_EQ(playlist.Request, TAPI::rqPlaylist);
  ASSERT_EQ(playlist.Playlist->size(), 3u);
  EXPECT_EQ((*playlist.Playlist)[1].Title, "Second & <Third>");
  EXPECT_EQ((*playlist.Playlist)[0].Duration, "3:10");
  EXPECT_EQ((*playlist.Playlist)[0].StartTime.size(), 8u);  // hh:mm:ss

  const auto info = harness_.Run([](TAPI& api) { api.GetPlaybackInfo(); });
  EXPECT_TRUE(info.Success) << info.Error;
  EXPECT_EQ(info.Request, TAPI::rqPlaybackInfo);
  EXPECT_EQ(info.PlaylistPos, 1);

  // Positions are zero-based here: moving index 2 to 0 puts the third entry first, which Titles
  // confirms.
  const auto move = harness_.Run([](TAPI& api) { api.MovePlaylistTrack(2, 0); });
  EXPECT_TRUE(move.Success) << move.Error;
  EXPECT_EQ(move.Request, TAPI::rqMoveTrack);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Caf\xC3\xA9", "First", "Second & <Third>"}));

  // Deleting index 0 removes the entry just moved to the front, leaving two.
  const auto del = harness_.Run([](TAPI& api) { api.DeletePlaylistTrack(0); });
  EXPECT_TRUE(del.Success) << del.Error;
  EXPECT_EQ(del.Request, TAPI::rqDelTrack);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"First", "Second & <Third>"}));

  // Out of range: the server answers with a text other than "OK".
  const auto outOfRange = harness_.Run([](TAPI& api) { api.DeletePlaylistTrack(9); });
  EXPECT_FALSE(outOfRange.Success);
  EXPECT_EQ(outOfRange.Error, "Position out of range");

  const std::string file = dir_.File("my voice track.flac");
  // 75 seconds of audio shows as the duration "1:15" (75 = 60 + 15) once inserted.
  const std::string flac = test::MakeFlac(75, 100000);
  test::WriteFile(file, flac);
  const auto insert = harness_.Run([&](TAPI& api) { api.InsertVoiceTrack(2, file); });
  EXPECT_TRUE(insert.Success) << insert.Error;
  EXPECT_TRUE(insert.IsInsert);
  EXPECT_EQ(insert.Request, TAPI::rqPlaylist);
  EXPECT_EQ(insert.Playlist, nullptr);  // the reply of an insert is not read

  const auto after = harness_.Run([](TAPI& api) { api.GetPlaylistContents(); });
  ASSERT_EQ(after.Playlist->size(), 3u);
  // The title comes from the file name without ".flac", space included.
  EXPECT_EQ((*after.Playlist)[1].Title, "my voice track");
  EXPECT_EQ((*after.Playlist)[1].Duration, "1:15");
  // The file arrived whole, under a name of the server's choosing.
  std::vector<std::string> stored;
  for (const auto& entry : std::filesystem::directory_iterator(Utf8Path(dir_.File("store")))) {
    stored.push_back(PathUtf8(entry.path()));
  }
  // Exactly one stored file, byte for byte equal to what was uploaded.
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(test::ReadFile(stored[0]), flac);
}

TEST_P(StationTest, WrongPasswordAndBadInsertsFailWithTheServersText) {
  // Connect again replaces the credentials; the next request uses the wrong password.
  harness_.Connect(sim_->Port(), Tls(), "presenter", "wrong");
  const auto denied = harness_.Run([](TAPI& api) { api.GetPlaylistContents(); });
  EXPECT_FALSE(denied.Success);
  EXPECT_EQ(denied.Error, "Wrong user name or password");

  // Back to the right password, so the insert failures below come from the file and the position
  // alone.
  harness_.Connect(sim_->Port(), Tls(), "presenter", kPass);
  test::WriteFile(dir_.File("fake.flac"), "not a flac file at all");
  const auto notFlac = harness_.Run([&](TAPI& api) { api.InsertVoiceTrack(1, dir_.File("fake.flac")); });
  EXPECT_FALSE(notFlac.Success);
  EXPECT_EQ(notFlac.Error, "The voice track is not a FLAC file");

  test::WriteFile(dir_.File("ok.flac"), test::MakeFlac(1));
  const auto badPos = harness_.Run([&](TAPI& api) { api.InsertVoiceTrack(99, dir_.File("ok.flac")); });
  EXPECT_FALSE(badPos.Success);
  EXPECT_EQ(badPos.Error, "Position out of range");
  // Neither failed insert changed the three-entry playlist.
  EXPECT_EQ(Titles().size(), 3u);
}

TEST_P(StationTest, CredentialsNeverShowInOutput) {
  harness_.Run([](TAPI& api) { api.GetPlaylistContents(); });
  test::WriteFile(dir_.File("v.flac"), test::MakeFlac(2));
  harness_.Run([&](TAPI& api) { api.InsertVoiceTrack(1, dir_.File("v.flac")); });
  harness_.Connect(sim_->Port(), Tls(), "presenter", "wrong guess");
  harness_.Run([](TAPI& api) { api.DeletePlaylistTrack(0); });
  // The log is read only after Stop, so it holds every request; it must show each request line
  // with its status, but no form of either password.
  sim_->Stop();
  const std::string output = sim_->Output();
  EXPECT_NE(output.find("GET getplaylist2 200"), std::string::npos) << output;
  EXPECT_NE(output.find("POST linkdesk 200"), std::string::npos) << output;
  EXPECT_NE(output.find("GET delete 403"), std::string::npos) << output;
  // Each secret is checked raw and form-encoded (space as '+', '$' as %24, '&' as %26), so neither
  // way of logging can leak it.
  for (const std::string secret : {"S3cret", "S3cret+pa%24%24%26word", "wrong guess",
                                   "wrong+guess"}) {
    EXPECT_EQ(output.find(secret), std::string::npos) << secret;
  }
}

INSTANTIATE_TEST_SUITE_P(HttpAndHttps, StationTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Https" : "Http"; });

// The simulator caps request bodies at 64K; the cases send 20 KiB below the cap and 100 KiB and 4
// MiB above it.
TEST(StationBodyLimitTest, BodiesAboveTheLimitAreRefusedWith413) {
  TempDir dir;
  test::StationSimOptions options;
  options.MaxBody = "64K";
  StationSimProcess sim(options);
  ApiHarness harness;
  harness.Connect(sim.Port(), false);
  const struct {
    const char* name;
    size_t payload;
    bool success;
  } cases[] = {
      {"well below", 20 << 10, true},
      {"above, sent whole", 100 << 10, false},
      // Large enough that the client asks for "100 Continue" first.
      {"far above", 4 << 20, false},
  };
  for (const auto& c : cases) {
    // The same path is rewritten for each case, so each insert uploads that case's payload.
    const std::string file = dir.File("track.flac");
    test::WriteFile(file, test::MakeFlac(600, c.payload));
    const auto outcome = harness.Run([&](TAPI& api) { api.InsertVoiceTrack(2, file); });
    EXPECT_EQ(outcome.Success, c.success) << c.name << ": " << outcome.Error;
    EXPECT_EQ(outcome.Error, c.success ? "" : "The request body is too large") << c.name;
  }
  // The simulator is still there and took only the small one.
  const auto playlist = harness.Run([](TAPI& api) { api.GetPlaylistContents(); });
  ASSERT_TRUE(playlist.Success) << playlist.Error;
  size_t inserted = 0;
  // Titles come from the file name, so counting "track" counts successful inserts: only the
  // smallest one should be there.
  for (const auto& item : *playlist.Playlist) inserted += item.Title == "track";
  EXPECT_EQ(inserted, 1u);
  sim.Stop();
  // The log must show at least one 413 refusal.
  EXPECT_NE(sim.Output().find(" 413"), std::string::npos) << sim.Output();
}

// Older clients end a voice track whose last line is full only by its padding without a line
// break; the station takes both forms.
TEST(StationInsertFormTest, TakesTheLastFullLineWithAndWithoutItsBreak) {
  TempDir dir;
  std::filesystem::create_directory(Utf8Path(dir.File("store")));
  test::StationSimOptions options;
  options.StoreFolder = dir.File("store");
  StationSimProcess sim(options);
  // A raw client posts the form itself, bypassing TAPI, so the exact bytes of the vt field are
  // under the test's control.
  httplib::Client client("127.0.0.1", sim.Port());

  // The size of a FLAC with no payload; subtracting it below makes each whole file exactly `size`
  // bytes.
  const size_t header = test::MakeFlac(1, 0).size();
  std::vector<std::string> sent;
  // 57 × 20 = 1140 bytes fill twenty 57-byte Base64 groups; 1138 and 1139 end the last group
  // short, so padding completes its line.
  for (size_t size : {57 * 20 - 2, 57 * 20 - 1, 57 * 20}) {
    const std::string flac = test::MakeFlac(1, size - header);
    std::string vt = UrlEncode(Base64Encode(flac));
    // The encoder ends its output with CRLF, which URL-encodes to the six characters "%0D%0A".
    ASSERT_TRUE(vt.ends_with("%0D%0A")) << size;
    for (bool withBreak : {true, false}) {
      // The with-break pass runs first; the second pass cuts those six characters, giving the form
      // older clients send.
      if (!withBreak) vt.resize(vt.size() - 6);
      const auto reply = client.Post(
          "/", "user=presenter&pass=linkdesk&action=linkdesk&fn=a.flac&pos=1&vt=" + vt,
          "application/x-www-form-urlencoded");
      ASSERT_TRUE(reply) << httplib::to_string(reply.error());
      EXPECT_EQ(reply->status, 200) << size << " " << withBreak << ": " << reply->body;
      // Each post adds its file, so six entries are expected, two for each size.
      sent.push_back(flac);
    }
  }
  std::vector<std::string> stored;
  for (const auto& entry : std::filesystem::directory_iterator(Utf8Path(dir.File("store")))) {
    stored.push_back(test::ReadFile(PathUtf8(entry.path())));
  }
  std::sort(stored.begin(), stored.end());
  std::sort(sent.begin(), sent.end());
  // Both lists are sorted because directory order is unspecified; equality means every upload was
  // stored, byte-exact.
  EXPECT_EQ(stored, sent);
}

TEST(StationTlsTest, CertificateMustBeTrusted) {
  TempDir dir;
  const auto certificates = test::MakeTestCertificates(dir.Path());
  test::StationSimOptions options;
  options.CertFile = certificates.ServerCert;
  options.KeyFile = certificates.ServerKey;
  StationSimProcess sim(options);

  ApiHarness harness;
  // Without trust in the test authority, the error must contain one of the known
  // untrusted-certificate texts.
  harness.Connect(sim.Port(), true);
  const auto untrusted = harness.Run([](TAPI& api) { api.GetPlaylistContents(); });
  EXPECT_FALSE(untrusted.Success);
  EXPECT_TRUE(std::any_of(std::begin(test::kUntrustedTexts), std::end(test::kUntrustedTexts),
                          [&](const char* text) {
                            return untrusted.Error.find(text) != std::string::npos;
                          }))
      << untrusted.Error;

  // Plain HTTP to a TLS port is no success either.
  harness.Connect(sim.Port(), false);
  // Plain HTTP sent to the TLS port must not succeed.
  EXPECT_FALSE(harness.Run([](TAPI& api) { api.GetPlaylistContents(); }).Success);

  const test::TrustedTestAuthority trust(certificates.CAFile);
  if (!trust.Trusted()) GTEST_SKIP() << trust.WhyNot();
  harness.ExtraCAFile = trust.ExtraCAFile();
  harness.Connect(sim.Port(), true);
  const auto trusted = harness.Run([](TAPI& api) { api.GetPlaylistContents(); });
  EXPECT_TRUE(trusted.Success) << trusted.Error;

  // The host name is checked too: the certificate names 127.0.0.1 and localhost only.
  options.Listen = "127.0.0.2";
  // A second simulator with the same certificate, listening on 127.0.0.2.
  StationSimProcess otherHost(options);
  harness.Connect(otherHost.Port(), true);
  {
    std::lock_guard lock(harness.Settings->Monitor);
    // Connect sets the server text, so it is replaced afterwards under the settings' Monitor lock;
    // the failure must name the host.
    harness.Settings->Server = "127.0.0.2";
  }
  const auto wrongHost = harness.Run([](TAPI& api) { api.GetPlaylistContents(); });
  EXPECT_FALSE(wrongHost.Success);
  EXPECT_NE(wrongHost.Error.find("127.0.0.2"), std::string::npos) << wrongHost.Error;
}

}  // namespace
}  // namespace linkdesk
