/*
 * Finds where tracks went after a playlist reload. A track is known only by its title and
 * duration; each wanted track takes the unclaimed row with the same key nearest its old row, so
 * duplicates are shared out one row each. FollowRows turns old rows into tracks and maps the
 * results back, with -1 for rows that were out of range or not found.
 */
#include "app/TrackFollow.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace linkdesk {
namespace {

// The views point into the items, so a key is valid only while those items live; here they belong
// to the caller's lists.
struct TKey {
  std::string_view Title;
  std::string_view Duration;
  bool operator==(const TKey&) const = default;
};

struct TKeyHash {
  size_t operator()(const TKey& key) const {
    const size_t title = std::hash<std::string_view>{}(key.Title);
    const size_t duration = std::hash<std::string_view>{}(key.Duration);
    // The mix is not symmetric, so a title and a duration with their texts exchanged usually hash
    // differently.
    return title ^ (duration + 0x9e3779b97f4a7c15ULL + (title << 6) + (title >> 2));
  }
};

TKey KeyOf(const TPlaylistItem& item) { return TKey{item.Title, item.Duration}; }

// The nearest row to nearRow among ascending rows that is not taken yet; -1 when all are.
int TakeNearest(const std::vector<int>& rows, int nearRow, std::vector<bool>& taken) {
  // lower_bound finds the first row at or after nearRow; its reverse iterator starts at the last
  // row before it. Ties go to the earlier row: with rows {3, 7} and nearRow 5, row 3 is taken; a
  // second call with the same arguments then skips 3 and takes 7.
  auto above = std::lower_bound(rows.begin(), rows.end(), nearRow);
  auto below = std::make_reverse_iterator(above);
  const auto isTaken = [&taken](int row) {
    return static_cast<bool>(taken[static_cast<size_t>(row)]);
  };
  while (below != rows.rend() && isTaken(*below)) ++below;
  while (above != rows.end() && isTaken(*above)) ++above;
  if (below == rows.rend() && above == rows.end()) return -1;
  const bool takeBelow =
      above == rows.end() || (below != rows.rend() && nearRow - *below <= *above - nearRow);
  const int row = takeBelow ? *below : *above;
  taken[static_cast<size_t>(row)] = true;
  return row;
}

}  // namespace

std::vector<int> FollowTracks(const std::vector<TTrackAt>& tracks, const TPlaylist& after) {
  // The rows of after, in ascending order, of every wanted track.
  std::unordered_map<TKey, std::vector<int>, TKeyHash> rowsOf;
  // Every wanted key is added first, even one with no rows, so at() below never throws; rows are
  // then added in ascending order because the loop ascends.
  for (const TTrackAt& wanted : tracks) rowsOf.try_emplace(KeyOf(wanted.Track));
  for (size_t row = 0; row < after.size(); ++row) {
    const auto found = rowsOf.find(KeyOf(after[row]));
    if (found != rowsOf.end()) found->second.push_back(static_cast<int>(row));
  }
  // taken is shared by all wanted tracks, so no row is claimed twice, and tracks earlier in the
  // list choose first.
  std::vector<bool> taken(after.size(), false);
  std::vector<int> followed;
  followed.reserve(tracks.size());
  for (const TTrackAt& wanted : tracks)
    followed.push_back(TakeNearest(rowsOf.at(KeyOf(wanted.Track)), wanted.Row, taken));
  return followed;
}

std::vector<int> FollowRows(const TPlaylist& before, const std::vector<int>& rows,
                            const TPlaylist& after) {
  std::vector<TTrackAt> tracks;
  std::vector<size_t> entryOf;  // the entry of rows each track stands for
  // Rows outside before are skipped; entryOf remembers which entry each kept track came from.
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i] < 0 || static_cast<size_t>(rows[i]) >= before.size()) continue;
    tracks.push_back({before[static_cast<size_t>(rows[i])], rows[i]});
    entryOf.push_back(i);
  }
  // Entries that were skipped keep -1.
  std::vector<int> followed(rows.size(), -1);
  const std::vector<int> found = FollowTracks(tracks, after);
  for (size_t t = 0; t < tracks.size(); ++t) followed[entryOf[t]] = found[t];
  return followed;
}

}  // namespace linkdesk
