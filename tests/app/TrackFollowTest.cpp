// Finding the selected tracks again in a playlist fetched anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TrackFollow.h"

namespace linkdesk::test {
namespace {

// "Title" or "Title@duration"; the duration is 3:00 unless given.
TPlaylist List(const std::vector<std::string>& tracks) {
  TPlaylist list;
  for (const std::string& track : tracks) {
    // The text after the first '@' is the duration.
    const size_t at = track.find('@');
    if (at == std::string::npos)
      list.push_back({track, "3:00", "12:00:00"});
    else
      list.push_back({track.substr(0, at), track.substr(at + 1), "12:00:00"});
  }
  return list;
}

// rows are the selected rows in before; expected gives, for each one in order, its row in after,
// or -1 when it is not found.
struct FollowCase {
  const char* name;
  std::vector<std::string> before;
  std::vector<int> rows;
  std::vector<std::string> after;
  std::vector<int> expected;
};

class FollowRowsTest : public testing::TestWithParam<FollowCase> {};

TEST_P(FollowRowsTest, FindsEachTrackNearestToItsOldRow) {
  const FollowCase& c = GetParam();
  // Tracks match on title and duration, so the same title with another duration is not found.
  EXPECT_EQ(FollowRows(List(c.before), c.rows, List(c.after)), c.expected);
}

// A repeated track goes to the nearest match: old row 6 goes to 5 rather than 2; in a tie (old row
// 1, candidates 0 and 2) the earlier row wins; two equal selections get distinct rows; rows
// outside the old list give -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FollowRowsTest,
    testing::Values(
        FollowCase{"Unchanged", {"A", "B", "C"}, {0, 2}, {"A", "B", "C"}, {0, 2}},
        FollowCase{"PlayedTrackLeftAndOneAdded",
                   {"A", "B", "C", "D"},
                   {2, 3},
                   {"B", "C", "D", "E"},
                   {1, 2}},
        FollowCase{"TrackDeletedAbove", {"A", "B", "C", "D"}, {3}, {"A", "C", "D"}, {2}},
        FollowCase{"SelectedTrackDeleted", {"A", "B", "C", "D"}, {1, 2}, {"A", "C", "D"}, {-1, 1}},
        FollowCase{"MovedFarAway", {"A", "B", "C", "D", "E"}, {0}, {"B", "C", "D", "E", "A"}, {4}},
        FollowCase{"SameTitleOtherDuration", {"A", "B@3:00"}, {1}, {"A", "B@4:10"}, {-1}},
        FollowCase{"RepeatedTrackTakesTheNearest",
                   {"J", "A", "B", "J", "C", "D", "J"},
                   {6},
                   {"A", "B", "J", "C", "D", "J"},
                   {5}},
        FollowCase{"TwoEqualTracksStayTwoRows", {"J", "A", "J"}, {0, 2}, {"A", "J", "J"}, {1, 2}},
        FollowCase{"EquallyNearTakesTheEarlier", {"A", "J", "B"}, {1}, {"J", "C", "J"}, {0}},
        FollowCase{"EmptyNewList", {"A"}, {0}, {}, {-1}},
        FollowCase{"RowOutsideTheOldList", {"A"}, {3, -1}, {"A"}, {-1, -1}}),
    [](const testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace linkdesk::test
