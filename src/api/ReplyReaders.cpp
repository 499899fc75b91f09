#include "api/ReplyReaders.h"

#include "api/XmlStartTags.h"

namespace linkdesk {
namespace {

std::string AttributeText(TXmlAttributes attrs, std::string_view name) {
  const char* value = FindAttribute(attrs, name);
  return value ? std::string(value) : std::string();
}

}  // namespace

TPlaylist ReadPlaylist(std::string_view xml, const TTimeFormat& timeFormat) {
  TPlaylist playlist;
  ForEachStartTag(xml, [&](const char* name, TXmlAttributes attrs) {
    if (!SameTagName(name, "TRACK")) return;
    const char* startTime = FindAttribute(attrs, "STARTTIME");
    playlist.push_back({AttributeText(attrs, "CASTTITLE"), AttributeText(attrs, "DURATION"),
                        FormatStartTime(startTime ? startTime : "", timeFormat)});
  });
  return playlist;
}

int32_t ReadPlaylistPos(std::string_view xml, int32_t previous) {
  int32_t pos = previous;
  ForEachStartTag(xml, [&](const char* name, TXmlAttributes attrs) {
    if (!SameTagName(name, "Playback")) return;
    const char* value = FindAttribute(attrs, "playlistpos");
    int parsed = 0;
    pos = value && ParseDecimalInt(value, parsed) ? parsed : -1;
  });
  return pos;
}

}  // namespace linkdesk
