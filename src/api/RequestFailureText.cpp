#include "api/RequestFailureText.h"

#include "util/text/TextHelpers.h"

namespace linkdesk {
namespace {

std::string StationServer(const std::string& server, int port) {
  return "station server " + server + " port " + std::to_string(port);
}

// A non-empty answer of the server as the end of a sentence: with a full stop unless it has one.
std::string AsSentenceEnd(std::string answer) {
  const char last = answer.back();
  if (last != '.' && last != '!' && last != '?') answer += '.';
  return answer;
}

}  // namespace

TFailureWords RequestFailureWords(TFailure failure, const std::string& error,
                                  const std::string& server, int port) {
  switch (failure) {
    case TFailure::Unreachable:
      // With no server configured the request's own words already say what to do.
      if (server.empty()) return {error, {}};
      return {"The " + StationServer(server, port) + " is not reachable.", error};
    case TFailure::Unauthorized:
      return {"The station refused the user name or password.", error};
    case TFailure::ServerRefused: {
      const std::string answer = TrimBlanks(error);
      if (answer.empty()) return {"The station answered with an error but gave no reason.", {}};
      return {"The station answered: " + AsSentenceEnd(answer), {}};
    }
    case TFailure::Other:
      return {"The request to the " + StationServer(server, port) + " failed.", error};
    case TFailure::None:
    case TFailure::Cancelled:
      break;
  }
  return {error, {}};
}

}  // namespace linkdesk
