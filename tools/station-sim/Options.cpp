/*
 * Turns the simulator's command-line arguments into an Options value, starting from the defaults
 * and a password taken from STATION_SIM_PASS. ParseOptions walks the arguments in pairs, each
 * option followed by its value, and later occurrences overwrite earlier ones, so --pass or
 * --pass-file wins over the environment. Value parsers throw runtime_error naming the option, and
 * exceptions from stoi, stoull and stod are rethrown as "bad value for" that option. Only --help
 * or -h stands alone; it prints the usage and yields nothing.
 */
#include "Options.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <stdexcept>

namespace linkdesk::sim {
namespace {

constexpr const char* kUsage = R"(Usage: station-sim [options]
A station server for Linkdesk demos and tests: serves the playlist actions and voice-track
inserts over HTTP or HTTPS.

  --listen ADDR      address to listen on (default 127.0.0.1)
  --port N           port (default 8080; 0 picks a free one)
  --user NAME        user name (default "presenter")
  --pass-file FILE   read the password from the first line of FILE
  --pass TEXT        the password (visible to other users in the process list; prefer
                     --pass-file or the STATION_SIM_PASS environment variable)
                     default password: "linkdesk"
  --cert FILE --key FILE   serve HTTPS with this certificate and key (PEM)
  --speed F          play time runs F times faster than real time (default 1)
  --playlist FILE    tracks as "duration<TAB>title" lines (duration in seconds or m:ss);
                     default: a demo playlist
  --store DIR        keep inserted voice tracks in DIR under generated names
  --max-body N       largest request body taken, in bytes, or with a K, M or G suffix
                     (binary units; default 512M); larger ones are answered 413

The first output line tells the address and port; then one line per request.
SIGINT or SIGTERM stops the server.
)";

std::string FirstLineOf(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read the password file " + path);
  std::string line;
  std::getline(file, line);
  // Drops a trailing carriage return so a password file saved with CRLF line ends still matches;
  // an empty file gives an empty password.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

int ParsePort(const std::string& text) {
  size_t end = 0;
  const int port = std::stoi(text, &end);
  // end must reach the end of the text, so "80x" is rejected; 0 is accepted and means a free port.
  if (end != text.size() || port < 0 || port > 65535) throw std::runtime_error("bad --port");
  return port;
}

size_t ParseSize(const std::string& text) {
  size_t end = 0;
  const unsigned long long number = std::stoull(text, &end);
  int shift = 0;
  // A single trailing K, M or G sets a binary shift; any other suffix character makes shift -1,
  // and a longer suffix leaves end short of the size.
  if (end + 1 == text.size()) {
    const char unit = text[end];
    shift = unit == 'K' ? 10 : unit == 'M' ? 20 : unit == 'G' ? 30 : -1;
    ++end;
  }
  // The '-' test is needed because stoull accepts a minus sign and wraps the value; the last test
  // keeps the shift from overflowing, and "512M" passes to give 512 << 20 = 536870912.
  if (text.empty() || text[0] == '-' || end != text.size() || shift < 0 || number == 0 ||
      number > (std::numeric_limits<size_t>::max() >> shift)) {
    throw std::runtime_error("bad --max-body");
  }
  return static_cast<size_t>(number) << shift;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args) {
  Options options;
  if (const char* pass = std::getenv("STATION_SIM_PASS")) options.Pass = pass;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return std::nullopt;
    }
    // Every option but help takes a value, so a lone unknown word or a trailing option lands here;
    // "--help" counts only where an option is expected, and as a value it is taken literally.
    if (i + 1 >= args.size()) throw std::runtime_error("unknown option or missing value: " + arg);
    const std::string& value = args[++i];
    try {
      if (arg == "--listen") {
        options.Listen = value;
      } else if (arg == "--port") {
        options.Port = ParsePort(value);
      } else if (arg == "--user") {
        options.User = value;
      } else if (arg == "--pass") {
        options.Pass = value;
      } else if (arg == "--pass-file") {
        options.Pass = FirstLineOf(value);
      } else if (arg == "--cert") {
        options.CertFile = value;
      } else if (arg == "--key") {
        options.KeyFile = value;
      } else if (arg == "--speed") {
        options.Speed = std::stod(value);
        // Written as !(Speed > 0) so NaN is rejected along with zero and negatives.
        if (!(options.Speed > 0)) throw std::runtime_error("bad --speed");
      } else if (arg == "--playlist") {
        options.PlaylistFile = value;
      } else if (arg == "--store") {
        options.StoreFolder = value;
      } else if (arg == "--max-body") {
        options.MaxBody = ParseSize(value);
      } else {
        throw std::runtime_error("unknown option: " + arg);
      }
    } catch (const std::logic_error&) {  // stoi, stod
      throw std::runtime_error("bad value for " + arg);
    }
  }
  // Either both --cert and --key are given or neither.
  if (options.CertFile.empty() != options.KeyFile.empty()) {
    throw std::runtime_error("--cert and --key go together");
  }
  return options;
}

}  // namespace linkdesk::sim
