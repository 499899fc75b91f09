#include "RequestHandlers.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <mutex>

#include "FlacInfo.h"
#include "FormFields.h"

namespace linkdesk::sim {
namespace {

constexpr const char* kText = "text/plain; charset=utf-8";
constexpr const char* kXml = "text/xml; charset=utf-8";
// The action of a request, for the log line (set by the handlers, read by the logger).
constexpr const char* kActionHeader = "X-Station-Action";

constexpr const char* kTooLarge = "The request body is too large";

// The Content-Length of a request; 0 when it has none or a malformed one.
size_t AnnouncedLength(const httplib::Request& request) {
  const std::string text = request.get_header_value("Content-Length");
  size_t length = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
  return error == std::errc() && end == text.data() + text.size() ? length : 0;
}

// Compares without an early exit, so timing tells nothing about where a guess went wrong.
bool SameSecret(const std::string& a, const std::string& b) {
  unsigned char difference = a.size() == b.size() ? 0 : 1;
  const size_t n = std::max(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    difference |= static_cast<unsigned char>(x ^ y);
  }
  return difference == 0;
}

bool ParsePosition(const std::string& text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

void Reply(httplib::Response& response, int status, const std::string& text,
           const char* type = kText) {
  response.status = status;
  response.set_content(text, type);
}

// Only plain characters of a bounded length reach the log.
std::string LogSafe(const std::string& text) {
  std::string safe;
  for (char c : text.substr(0, 40)) safe += (c >= 0x21 && c <= 0x7E) ? c : '?';
  return safe.empty() ? "-" : safe;
}

}  // namespace

RequestHandlers::RequestHandlers(std::string user, std::string pass, size_t maxBody,
                                 StationPlaylist& playlist, VoiceTrackStore& store)
    : user_(std::move(user)),
      pass_(std::move(pass)),
      max_body_(maxBody),
      playlist_(playlist),
      store_(store) {}

void RequestHandlers::Register(httplib::Server& server) {
  server.Get("/", [this](const httplib::Request& rq, httplib::Response& rs) { HandleGet(rq, rs); });
  // An announced length above the limit is read into nothing by the library; the reader below
  // then fails and the handler answers 413.
  server.set_payload_max_length(max_body_);
  // The body is taken through a content reader: the library's own form reading stops at a few
  // kilobytes, far below a voice track.
  server.Post("/", [this](const httplib::Request& rq, httplib::Response& rs,
                          const httplib::ContentReader& reader) {
    std::string body;
    // Sized once from the announced length: a voice track is large.
    body.reserve(std::min(AnnouncedLength(rq), max_body_));
    bool tooLarge = false;
    const bool read = reader([&](const char* data, size_t size) {
      tooLarge = size > max_body_ - body.size();
      if (tooLarge) return false;
      body.append(data, size);
      return true;
    });
    if (tooLarge || AnnouncedLength(rq) > max_body_) return Reply(rs, 413, kTooLarge);
    if (!read) return Reply(rs, 400, "The request body could not be read");
    HandleInsert(body, rs);
  });
  server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const std::string action = response.get_header_value(kActionHeader);
    std::printf("%s %s %d\n", LogSafe(request.method).c_str(), action.empty() ? "-" : action.c_str(),
                response.status);
    std::fflush(stdout);
  });
}

bool RequestHandlers::Authorized(const std::string& user, const std::string& pass) const {
  // Both compared in full: no early exit on a wrong user name either.
  const bool userOk = SameSecret(user, user_);
  const bool passOk = SameSecret(pass, pass_);
  return userOk && passOk;
}

void RequestHandlers::HandleGet(const httplib::Request& request, httplib::Response& response) {
  const std::string action = request.get_param_value("action");
  response.set_header(kActionHeader, LogSafe(action));
  if (!Authorized(request.get_param_value("user"), request.get_param_value("pass"))) {
    return Reply(response, 403, "Wrong user name or password");
  }
  if (action == "getplaylist2") return Reply(response, 200, playlist_.PlaylistXml(), kXml);
  if (action == "playbackinfo") return Reply(response, 200, playlist_.PlaybackXml(), kXml);
  if (action == "delete") {
    int pos = 0;
    if (!ParsePosition(request.get_param_value("pos"), pos)) {
      return Reply(response, 400, "Missing or malformed pos");
    }
    return Reply(response, 200, playlist_.Delete(pos) ? "OK" : "Position out of range");
  }
  if (action == "move") {
    int pos1 = 0, pos2 = 0;
    if (!ParsePosition(request.get_param_value("pos1"), pos1) ||
        !ParsePosition(request.get_param_value("pos2"), pos2)) {
      return Reply(response, 400, "Missing or malformed pos1 or pos2");
    }
    return Reply(response, 200, playlist_.Move(pos1, pos2) ? "OK" : "Position out of range");
  }
  Reply(response, 400, "Unknown action");
}

void RequestHandlers::HandleInsert(const std::string& body, httplib::Response& response) {
  const auto raw = SplitFormFields(body);
  auto field = [&](const char* name) -> std::string {
    const auto found = raw.find(name);
    const auto value = found == raw.end() ? std::optional<std::string>("") : UrlDecode(found->second);
    return value.value_or("");
  };
  const std::string action = field("action");
  response.set_header(kActionHeader, LogSafe(action));
  if (!Authorized(field("user"), field("pass"))) {
    return Reply(response, 403, "Wrong user name or password");
  }
  if (action != "linkdesk") return Reply(response, 400, "Unknown action");
  int pos = 0;
  if (!ParsePosition(field("pos"), pos)) return Reply(response, 400, "Missing or malformed pos");
  if (pos < 1 || static_cast<size_t>(pos) > playlist_.Count() + 1) {
    return Reply(response, 400, "Position out of range");
  }
  const auto vt = raw.find("vt");
  const auto data = DecodeFormBase64(vt == raw.end() ? std::string_view() : vt->second);
  if (!data) return Reply(response, 400, "The voice track is not base64");
  const auto info = ReadFlacInfo(*data);
  if (!info) return Reply(response, 400, "The voice track is not a FLAC file");

  std::string path;
  try {
    path = store_.Store(*data);
  } catch (const std::exception& e) {
    return Reply(response, 500, e.what());
  }
  if (!playlist_.Insert(pos, {TitleFromFileName(field("fn")), info->DurationSeconds()})) {
    if (!path.empty()) ::unlink(path.c_str());
    return Reply(response, 400, "Position out of range");
  }
  Reply(response, 200, "OK");
}

}  // namespace linkdesk::sim
