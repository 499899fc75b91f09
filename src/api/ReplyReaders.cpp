#include "api/ReplyReaders.h"

#include <algorithm>

#include "api/XmlStartTags.h"

namespace linkdesk {
namespace {

// An upper bound of the TRACK elements in xml, cheap to find: tags whose name starts with a "t",
// and never more than one per 48 bytes of text, so that an odd document cannot make the list
// reserve much more memory than its own text takes.
size_t TrackCountBound(std::string_view xml) {
  constexpr size_t kMinTrackText = 48;
  size_t tags = 0;
  for (size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at + 1)) {
    if (at + 1 < xml.size() && (xml[at + 1] == 't' || xml[at + 1] == 'T')) ++tags;
  }
  return std::min(tags, xml.size() / kMinTrackText);
}

std::string AttributeText(TXmlAttributes attrs, std::string_view name) {
  const char* value = FindAttribute(attrs, name);
  return value ? std::string(value) : std::string();
}

}  // namespace

TPlaylist ReadPlaylist(std::string_view xml, const TTimeFormat& timeFormat) {
  TPlaylist playlist;
  // Growing the list while reading copies every item again and again; on long playlists that
  // costs more than reading the XML.
  playlist.reserve(TrackCountBound(xml));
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
