#pragma once
// The station simulator as a helper process (HelperProcess.h) on 127.0.0.1 at a free port,
// stopped when this object goes. The password reaches it through its environment, never its
// command line. The options' files are the tests' own paths.

#include <string>
#include <vector>

#include "HelperProcess.h"

namespace linkdesk::test {

struct StationSimOptions {
  std::string Listen = "127.0.0.1";
  std::string User = "presenter";
  std::string Pass = "linkdesk";
  std::string CertFile, KeyFile;  // both set: HTTPS
  std::string PlaylistFile;       // empty: the demo playlist
  std::string StoreFolder;        // empty: nothing stored
  std::string MaxBody;            // largest request body ("64K"); empty: the simulator's default
};

class StationSimProcess {
 public:
  explicit StationSimProcess(const StationSimOptions& options = {});

  int Port() const { return port_; }
  // Everything the simulator wrote so far.
  std::string Output() const { return process_.Output(); }
  // Stops it and returns its end status.
  int Stop() { return process_.Stop(); }

 private:
  HelperProcess process_;
  int port_ = 0;
};

// The simulator program: $LINKDESK_STATION_SIM, else the one this build made (the Windows build
// makes none: it needs the variable).
std::string StationSimPath();

}  // namespace linkdesk::test
