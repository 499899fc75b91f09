#pragma once
// Loading a fetched playlist into the playlist view without losing the user's place.
//
// UI thread only.

#include "api/PlaylistTypes.h"

namespace linkdesk {

class TPlaylistModel;
class TVirtualTreePlaylist;

// Makes the rows of view (whose model is model) refer to playlist (null: no list). With as many
// items as rows, the rows stay: only their texts change, and selection, focus and scroll
// position stay on the same row indices. Otherwise every row is built anew, the selection is
// gone, and the vertical scroll offset is kept as far as the new rows allow. The view's updates
// are suspended meanwhile and it is repainted afterwards, also when loading fails.
void ShowPlaylistRows(TVirtualTreePlaylist& view, TPlaylistModel& model, TPlaylist* playlist);

}  // namespace linkdesk
