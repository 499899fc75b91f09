/*
 * Helpers for the API tests: a harness that points the shared settings at the loopback server,
 * builds the environment a TAPI runs in and drives one request until its callback fires, plus
 * builders for a fake FLAC file and for decoding form-encoded text.
 */
#include "ApiTestHelpers.h"

#include "TransportTexts.h"

#include <gtest/gtest.h>

namespace linkdesk::test {

ApiHarness::ApiHarness() = default;

void ApiHarness::Connect(int port, bool tls, const std::string& user, const std::string& pass) {
  // Written under the settings' monitor, so these writes cannot interleave with other code holding
  // the same lock.
  std::lock_guard lock(Settings->Monitor);
  Settings->Server = kLoopbackHost;
  Settings->Port = port;
  Settings->TLS = tls;
  Settings->User = user;
  Settings->Pass = pass;
}

TAPI::TEnvironment ApiHarness::Environment() const {
  TAPI::TEnvironment environment;
  environment.Settings = Settings;
  environment.Dispatcher = Dispatcher;
  environment.Timeout = Timeout;
  environment.ExtraCAFile = ExtraCAFile;
  environment.TimeFormat = "%H:%M:%S";  // a fixed format: independent of the machine's locale
  environment.Deadline = Deadline;
  environment.MaxReplyBytes = MaxReplyBytes;
  return environment;
}

ApiOutcome ApiHarness::Run(const std::function<void(TAPI&)>& start) {
  // Shared with the callback, which fills it; Run moves the fields out once the pump sees at least
  // one call.
  auto outcome = std::make_shared<ApiOutcome>();
  TAPI* api = TAPI::Create(
      [outcome, dispatcher = Dispatcher](TAPI& sender) {
        ++outcome->Callbacks;
        outcome->OnUiThread = dispatcher->IsUiThread();
        outcome->Success = sender.Success();
        outcome->Error = sender.Error();
        outcome->Failure = sender.Failure();
        outcome->Request = sender.Request();
        outcome->IsInsert = sender.IsInsert();
        outcome->Playlist = sender.TakePlaylist();
        outcome->PlaylistPos = sender.PlaybackInfo().PlaylistPos;
      },
      Environment());
  start(*api);
  // A false return from PumpUntil fails the test, but Run still returns whatever the outcome
  // holds, defaults included.
  EXPECT_TRUE(Dispatcher->PumpUntil([&] { return outcome->Callbacks > 0; }));
  return std::move(*outcome);
}

std::string MakeFlac(int seconds, size_t payload) {
  const uint64_t rate = 44100, samples = rate * static_cast<uint64_t>(seconds);
  std::string flac = "fLaC";
  flac += static_cast<char>(0x80);  // last metadata block, STREAMINFO
  flac += std::string("\x00\x00\x22", 3);
  const auto put = [&](uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) flac += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(4096, 2);  // minimum block size
  put(4096, 2);  // maximum block size
  put(0, 3);     // frame sizes unknown
  put(0, 3);
  // 20 bits rate, 3 bits channels - 1, 5 bits bits per sample - 1, 36 bits total samples.
  const uint64_t packed = (rate << 44) | (uint64_t{1} << 41) | (uint64_t{15} << 36) | samples;
  put(packed, 8);
  flac += std::string(16, '\0');  // MD5
  // Filler bytes 3, 10, 17, ... follow the header to reach the asked payload size.
  for (size_t i = 0; i < payload; ++i) flac += static_cast<char>(i * 7 + 3);
  return flac;
}

std::string UrlDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace linkdesk::test
