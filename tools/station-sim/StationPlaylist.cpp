/*
 * Simulates a station's running playlist: a list of tracks, the index of the one playing and the
 * steady-clock moment it started. Play time is worked out lazily: each public method takes the
 * mutex and first calls Advance, which moves the playing index past the tracks that have finished
 * since, scaled by the speed factor. The editing methods take 1-based positions and keep the
 * playing index on the same track. PlaylistXml and PlaybackXml render the state as XML, and
 * LoadTracks or DemoTracks supply the starting list.
 */
#include "StationPlaylist.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>
#include <stdexcept>

namespace linkdesk::sim {
namespace {

// Tabs and line breaks become character references because an XML parser turns literal ones in
// attribute values into spaces.
std::string EscapeAttribute(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string MinutesSeconds(int seconds) {
  char text[32];
  // E.g. 214 seconds gives "3:34".
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

std::string ClockTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  // Local time of day with an unpadded hour, e.g. "9:05:07".
  std::snprintf(text, sizeof text, "%d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

bool ParseNumber(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Negative numbers are refused, so "-3" is no duration.
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

bool ParseDuration(std::string_view text, int& seconds) {
  const size_t colon = text.find(':');
  // Either plain seconds ("214") or m:ss ("3:34" is 214); seconds above 59 after a colon, as in
  // "3:75", are rejected.
  if (colon == std::string_view::npos) return ParseNumber(text, seconds);
  int minutes = 0, rest = 0;
  if (!ParseNumber(text.substr(0, colon), minutes) || !ParseNumber(text.substr(colon + 1), rest) ||
      rest > 59) {
    return false;
  }
  seconds = minutes * 60 + rest;
  return true;
}

}  // namespace

StationPlaylist::StationPlaylist(std::vector<SimTrack> tracks, double speed)
    : tracks_(std::move(tracks)), speed_(speed), playing_since_(Clock::now()) {}

double StationPlaylist::PlayedSeconds(Clock::time_point now) const {
  // Station seconds: at speed 2, ten real seconds count as twenty.
  return std::chrono::duration<double>(now - playing_since_).count() * speed_;
}

// Must be called with mutex_ held, as every public method does.
void StationPlaylist::Advance(Clock::time_point now) {
  if (tracks_.empty()) {
    playing_since_ = now;
    return;
  }
  // A list of silent tracks would never move on; bound the walk by one round.
  for (size_t steps = 0; steps < tracks_.size(); ++steps) {
    // Zero-length tracks count as one second so each step moves time forward.
    const int length = std::max(1, tracks_[playing_].DurationSeconds);
    if (PlayedSeconds(now) < length) return;
    // Moves the start on by the track's length in real time, e.g. 107 seconds for a 214-second
    // track at speed 2, so any overshoot carries into the next track.
    playing_since_ += std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(length / speed_));
    playing_ = (playing_ + 1) % tracks_.size();  // the demo station starts over at the end
  }
  // Reached only when more than a full round has passed; the track now playing starts afresh
  // instead of catching up.
  playing_since_ = now;
}

std::string StationPlaylist::PlaylistXml() {
  std::lock_guard lock(mutex_);
  const auto now = Clock::now();
  Advance(now);
  const std::time_t wallNow = std::time(nullptr);
  // Start times on the station's clock: the playing track began PlayedSeconds ago.
  double start = static_cast<double>(wallNow) - PlayedSeconds(now);
  std::vector<std::string> startTimes(tracks_.size());
  // Only the playing track and those after it get a start time; earlier ones are left with an
  // empty STARTTIME.
  for (size_t i = playing_; i < tracks_.size(); ++i) {
    startTimes[i] = ClockTime(static_cast<std::time_t>(std::lround(start)));
    start += tracks_[i].DurationSeconds;
  }
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<playlist>\n";
  for (size_t i = 0; i < tracks_.size(); ++i) {
    xml += "  <TRACK CASTTITLE=\"" + EscapeAttribute(tracks_[i].Title) + "\" DURATION=\"" +
           MinutesSeconds(tracks_[i].DurationSeconds) + "\" STARTTIME=\"" + startTimes[i] +
           "\"/>\n";
  }
  xml += "</playlist>\n";
  return xml;
}

std::string StationPlaylist::PlaybackXml() {
  std::lock_guard lock(mutex_);
  Advance(Clock::now());
  // 1-based, like the positions of Delete, Move and Insert; 0 means the list is empty.
  const size_t pos = tracks_.empty() ? 0 : playing_ + 1;
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<info><Playback playlistpos=\"";
  xml += std::to_string(pos);
  xml += "\"/></info>\n";
  return xml;
}

bool StationPlaylist::Delete(int pos) {
  std::lock_guard lock(mutex_);
  const auto now = Clock::now();
  Advance(now);
  // pos is 1-based; with 12 tracks, 1 to 12 are valid.
  if (pos < 1 || static_cast<size_t>(pos) > tracks_.size()) return false;
  const auto index = static_cast<size_t>(pos - 1);
  tracks_.erase(tracks_.begin() + static_cast<std::ptrdiff_t>(index));
  if (index < playing_) {
    --playing_;
  } else if (index == playing_) {
    // The next track starts now.
    playing_since_ = now;
    // Deleting the last track while it plays wraps to the first; on an emptied list playing_
    // becomes 0.
    if (playing_ >= tracks_.size()) playing_ = 0;
  }
  return true;
}

bool StationPlaylist::Move(int pos1, int pos2) {
  std::lock_guard lock(mutex_);
  Advance(Clock::now());
  const auto count = static_cast<int>(tracks_.size());
  if (pos1 < 1 || pos1 > count || pos2 < 1 || pos2 > count) return false;
  // The track is taken out and put back at to, counted in the list without it, so moving 2 to 5
  // leaves it as the fifth track.
  const auto from = static_cast<size_t>(pos1 - 1), to = static_cast<size_t>(pos2 - 1);
  SimTrack track = std::move(tracks_[from]);
  tracks_.erase(tracks_.begin() + static_cast<std::ptrdiff_t>(from));
  tracks_.insert(tracks_.begin() + static_cast<std::ptrdiff_t>(to), std::move(track));
  // The playing track keeps playing wherever it ends up.
  if (playing_ == from) {
    playing_ = to;
  } else if (from < playing_ && to >= playing_) {
    // E.g. with index 3 playing, moving index 1 to 5 shifts the playing track down to index 2.
    --playing_;
  } else if (from > playing_ && to <= playing_) {
    ++playing_;
  }
  return true;
}

bool StationPlaylist::Insert(int pos, SimTrack track) {
  std::lock_guard lock(mutex_);
  Advance(Clock::now());
  // Unlike Delete and Move, Insert also accepts Count() + 1, which appends.
  if (pos < 1 || static_cast<size_t>(pos) > tracks_.size() + 1) return false;
  const auto index = static_cast<size_t>(pos - 1);
  const bool wasEmpty = tracks_.empty();
  tracks_.insert(tracks_.begin() + static_cast<std::ptrdiff_t>(index), std::move(track));
  // Inserting at or before the playing track pushes it one place on; into an empty list the new
  // track becomes the playing one, whose start Advance has just set to now.
  if (!wasEmpty && index <= playing_) ++playing_;
  return true;
}

// A count read here can change before a later call, so Insert checks its position again under the
// lock.
size_t StationPlaylist::Count() {
  std::lock_guard lock(mutex_);
  return tracks_.size();
}

std::vector<SimTrack> DemoTracks() {
  // Several titles hold &, quotes or < >, which EscapeAttribute turns into references in the XML.
  return {{"Morning Glory - The Early Birds", 214},  {"Station ID", 12},
          {"Blue Harbour - Sea Lanes", 251},         {"Weather Update", 45},
          {"Paper Lanterns - Night Market", 198},    {"Traffic & Travel", 30},
          {"Northern Lights - Aurora Band", 305},    {"Jingle: \"Linkdesk FM\"", 8},
          {"Slow River - The Ferrymen", 262},        {"News Headlines", 120},
          {"City Pulse - Neon <Remix>", 229},        {"Café Society - Les Amis", 187}};
}

std::vector<SimTrack> LoadTracks(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot open the playlist file " + path);
  std::vector<SimTrack> tracks;
  std::string line;
  // number counts every line, skipped ones included, so error messages match the file's own line
  // numbers.
  for (int number = 1; std::getline(file, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines and lines starting with # are skipped.
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    SimTrack track;
    if (tab == std::string::npos ||
        !ParseDuration(std::string_view(line).substr(0, tab), track.DurationSeconds)) {
      std::string message = "line ";
      message += std::to_string(number);
      throw std::runtime_error(message + " of " + path + " is not \"duration<TAB>title\"");
    }
    // The title is everything after the first tab, further tabs included, and may be empty.
    track.Title = line.substr(tab + 1);
    tracks.push_back(std::move(track));
  }
  return tracks;
}

}  // namespace linkdesk::sim
