/*
 * Starts the station simulator as a helper process on port 0, so that it picks its own port, and
 * reads that port back from its first output line. Arguments builds the command line from the
 * options and passes file options through HelperPath. The password goes to the child through its
 * environment.
 */
#include "support/StationSimProcess.h"

#include <cstdlib>
#include <stdexcept>

namespace linkdesk::test {
namespace {

std::vector<std::string> Arguments(const StationSimOptions& options) {
  std::vector<std::string> args = {StationSimPath(), "--listen", options.Listen, "--port", "0",
                                   "--user", options.User};
  if (!options.CertFile.empty()) {
    args.insert(args.end(),
                {"--cert", HelperPath(options.CertFile), "--key", HelperPath(options.KeyFile)});
  }
  if (!options.PlaylistFile.empty())
    args.insert(args.end(), {"--playlist", HelperPath(options.PlaylistFile)});
  if (!options.StoreFolder.empty())
    args.insert(args.end(), {"--store", HelperPath(options.StoreFolder)});
  if (!options.MaxBody.empty()) args.insert(args.end(), {"--max-body", options.MaxBody});
  return args;
}

}  // namespace

std::string StationSimPath() {
  const char* path = std::getenv("LINKDESK_STATION_SIM");
  if (path && *path) return path;
  // An empty built-in path means this build made no simulator, leaving the variable as the only
  // source.
  if (*LINKDESK_STATION_SIM_BUILT == '\0')
    throw std::runtime_error("LINKDESK_STATION_SIM names no station simulator");
  return LINKDESK_STATION_SIM_BUILT;
}

StationSimProcess::StationSimProcess(const StationSimOptions& options)
    : process_(Arguments(options), {"STATION_SIM_PASS=" + options.Pass}) {
  const std::string line = process_.FirstLine();
  const size_t colon = line.rfind(':');
  if (line.find("listening on") == std::string::npos || colon == std::string::npos) {
    throw std::runtime_error("the station simulator did not start: " + process_.Output());
  }
  port_ = std::stoi(line.substr(colon + 1));
}

}  // namespace linkdesk::test
