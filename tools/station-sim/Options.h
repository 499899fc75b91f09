#pragma once
// The simulator's command line.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace linkdesk::sim {

struct Options {
  std::string Listen = "127.0.0.1";
  int Port = 8080;  // 0: a free port, printed on the first output line
  std::string User = "presenter";
  std::string Pass = "linkdesk";
  std::string CertFile, KeyFile;  // both given: HTTPS
  double Speed = 1.0;
  std::string PlaylistFile;  // empty: the demo playlist
  std::string StoreFolder;   // empty: inserted files are checked but not kept
  // Largest request body taken; a larger one is answered 413 without being kept.
  size_t MaxBody = size_t{512} << 20;
};

// Reads argv and the environment (STATION_SIM_PASS). Throws std::runtime_error with a message
// for the user; nothing when --help was asked for (the usage was printed).
std::optional<Options> ParseOptions(const std::vector<std::string>& args);

}  // namespace linkdesk::sim
