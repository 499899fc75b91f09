#pragma once
// Finding tracks again after the playlist was fetched anew. Other users and the station itself
// change the list between two refreshes (a played track leaves at the top, tracks are added,
// deleted, moved), so a row index names another track after a refresh; a track is recognised
// by its title and duration instead, and where it occurs more than once, by the occurrence
// nearest to its old row.
//
// Plain functions of the lists: any thread, no Qt. One pass over the new list, whose items are
// looked up among the few wanted tracks only.

#include <vector>

#include "api/PlaylistTypes.h"

namespace linkdesk {

// A track and the row where it was.
struct TTrackAt {
  TPlaylistItem Track;
  int Row = 0;
};

// The row of after that holds each track (same Title and Duration) nearest to its old row; the
// earlier row when two are equally near; -1 when there is none. Each row is given at most once,
// earlier tracks first, so two equal tracks stay two rows.
std::vector<int> FollowTracks(const std::vector<TTrackAt>& tracks, const TPlaylist& after);

// Where the tracks at rows of before are in after: FollowTracks for them. A row outside before
// gives -1.
std::vector<int> FollowRows(const TPlaylist& before, const std::vector<int>& rows,
                            const TPlaylist& after);

}  // namespace linkdesk
