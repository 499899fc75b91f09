#pragma once
// The simulated station's playlist: tracks in order, one of them playing, advancing with time
// (sped up by a factor for demos). Positions are 1-based, as on the wire.
//
// Threading: every operation takes the object's lock; the server's worker threads share it.

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace linkdesk::sim {

struct SimTrack {
  std::string Title;
  int DurationSeconds = 0;
};

class StationPlaylist {
 public:
  using Clock = std::chrono::steady_clock;

  StationPlaylist(std::vector<SimTrack> tracks, double speed);

  // The "getplaylist2" reply: a TRACK element per track with CASTTITLE, DURATION (m:ss) and
  // STARTTIME (h:mm:ss, local time).
  std::string PlaylistXml();
  // The "playbackinfo" reply: a Playback element with the playing position.
  std::string PlaybackXml();

  // False when a position is out of range; the playlist is then unchanged.
  bool Delete(int pos);
  bool Move(int pos1, int pos2);
  bool Insert(int pos, SimTrack track);  // pos 1 .. count + 1

  size_t Count();

 private:
  // Moves playing_ on past every track that has ended by now.
  void Advance(Clock::time_point now);
  // Simulated seconds from the start of the playing track until now.
  double PlayedSeconds(Clock::time_point now) const;

  std::mutex mutex_;
  std::vector<SimTrack> tracks_;
  double speed_;
  size_t playing_ = 0;
  Clock::time_point playing_since_;
};

// Twelve demo tracks.
std::vector<SimTrack> DemoTracks();

// Tracks from a text file of "duration<TAB>title" lines, the duration in seconds or as m:ss;
// empty lines and lines starting with "#" are skipped. Throws std::runtime_error naming the
// line that doesn't read.
std::vector<SimTrack> LoadTracks(const std::string& path);

}  // namespace linkdesk::sim
