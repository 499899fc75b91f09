#pragma once
// Loading a fetched playlist into the playlist view without losing the user's place.
//
// UI thread only.

#include "api/PlaylistTypes.h"

namespace linkdesk {

class TPlaylistModel;
class TVirtualTreePlaylist;

// Makes the rows of view (whose model is model, showing before) refer to playlist (null: no
// list). With as many items as rows, the rows stay and only their texts change; otherwise every
// row is built anew. Either way the vertical scroll offset is kept as far as the new rows allow,
// and the selection and the focused row follow their tracks into the new list (TrackFollow.h):
// a selected track that is gone is no longer selected. The view's updates are suspended
// meanwhile and it is repainted afterwards, also when loading fails.
void ShowPlaylistRows(TVirtualTreePlaylist& view, TPlaylistModel& model, const TPlaylist* before,
                      TPlaylist* playlist);

}  // namespace linkdesk
