#pragma once
// Readers of the station server's XML replies. Stateless: safe on any thread.

#include <cstdint>
#include <string_view>

#include "api/PlaylistTypes.h"
#include "api/TimeFormat.h"

namespace linkdesk {

// One item per "TRACK" element (name in any case, at any depth), in document order: Title from
// "CASTTITLE", Duration from "DURATION", StartTime from "STARTTIME" through FormatStartTime.
TPlaylist ReadPlaylist(std::string_view xml, const TTimeFormat& timeFormat);

// "playlistpos" of the last "Playback" element (name in any case, at any depth); -1 when that
// attribute is missing or no integer; previous when there is no such element.
int32_t ReadPlaylistPos(std::string_view xml, int32_t previous);

}  // namespace linkdesk
