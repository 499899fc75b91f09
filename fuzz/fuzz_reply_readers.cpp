// Feeds arbitrary bytes to the readers of the station's XML replies the way a request reads a
// reply: the first byte chooses the Content-Type header (and with it the charset, or none, so the
// XML declaration decides), the rest is the body. The decoded text must be well-formed UTF-8,
// every playlist value too, and a playback position is either read or left as it was.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FuzzRequire.h"
#include "api/BodyText.h"
#include "api/ReplyReaders.h"
#include "api/TimeFormat.h"
#include "util/text/Utf8.h"

namespace {

using linkdesk::fuzz::Require;

bool IsValidUtf8(std::string_view text) { return linkdesk::ToValidUtf8(text) == text; }

// Headers as servers send them: none, the usual charsets, stateful and multi-byte ones, quoted,
// in odd case, and one the system doesn't know.
constexpr std::string_view kContentTypes[] = {
    "",
    "text/xml",
    "text/xml; charset=utf-8",
    "text/xml; charset=\"UTF-8\"",
    "text/xml;charset=ISO-8859-1",
    "text/xml; charset=windows-1252",
    "application/xml; charset=UTF-16",
    "application/xml; charset=utf-16le",
    "text/xml; charset=UTF-32BE",
    "text/xml; charset=Shift_JIS",
    "text/xml; charset=ISO-2022-JP",
    "text/xml; charset=GB18030",
    "text/xml; charset=KOI8-R",
    "text/xml; charset=UTF-7",
    "text/xml; Charset = latin1 ; q=1",
    "text/xml; charset=x-no-such-charset",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view contentType = kContentTypes[data[0] % std::size(kContentTypes)];
  const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::string text;
  try {
    text = linkdesk::DecodeBodyText(body, contentType);
  } catch (const std::runtime_error&) {
    return 0;  // a charset the system doesn't know fails the request
  }
  Require(IsValidUtf8(text));

  static const linkdesk::TTimeFormat twentyFourHour("%H:%M:%S");
  static const linkdesk::TTimeFormat twelveHour("%I:%M:%S %p");
  const auto& format = data[0] & 0x80 ? twelveHour : twentyFourHour;
  const linkdesk::TPlaylist playlist = linkdesk::ReadPlaylist(text, format);
  size_t tags = 0;
  for (char c : text) tags += c == '<';
  Require(playlist.size() <= tags);
  for (const auto& item : playlist) {
    Require(IsValidUtf8(item.Title) && IsValidUtf8(item.Duration) && IsValidUtf8(item.StartTime));
  }

  const int32_t read = linkdesk::ReadPlaylistPos(text, 0);
  const int32_t again = linkdesk::ReadPlaylistPos(text, 12345);
  Require(read == again || (read == 0 && again == 12345));
  return 0;
}
