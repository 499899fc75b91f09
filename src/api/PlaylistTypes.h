#pragma once
// The playlist as the client holds it: list index i is playlist position i + 1.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace linkdesk {

struct TPlaylistItem {
  std::string Title;     // as the server sent it
  std::string Duration;  // as the server sent it
  std::string StartTime; // converted for display

  bool operator==(const TPlaylistItem&) const = default;
};

using TPlaylist = std::vector<TPlaylistItem>;

struct TPlaybackInfo {
  int32_t PlaylistPos = -1;  // 1-based position of the playing track; -1: none known
  void Clear() { PlaylistPos = -1; }
};

}  // namespace linkdesk
