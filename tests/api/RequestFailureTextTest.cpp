// The presenter's words for a failed refresh, delete or move: each kind of failure in one
// sentence, with the transport's own text kept as detail.

#include <gtest/gtest.h>

#include "api/RequestFailureText.h"

namespace linkdesk {
namespace {

// The text is the short sentence for the presenter, and Detail keeps the transport's own message
// where one helps. The port in the text comes from the argument, 49990. With no server configured
// the given error is the whole text. A server's reason is trimmed of blanks and gets a final
// period only if it lacks one; a blank reason gets the no-reason sentence. ServerRefused never has
// a detail.
TEST(RequestFailureTextTest, SaysWhyInThePresentersWordsAndKeepsTheDetail) {
  const std::string refused =
      "Couldn't connect to server: Failed to connect to 127.0.0.1 port 49990 after 0 ms: "
      "Couldn't connect to server";
  const struct {
    const char* name;
    TFailure failure;
    std::string error;
    std::string server;
    std::string text;
    std::string detail;
  } cases[] = {
      {"connection refused", TFailure::Unreachable, refused, "127.0.0.1",
       "The station server 127.0.0.1 port 49990 is not reachable.", refused},
      {"not configured", TFailure::Unreachable, "Connection not configured. Please open Settings.",
       "", "Connection not configured. Please open Settings.", ""},
      {"login refused", TFailure::Unauthorized, "Unauthorized", "127.0.0.1",
       "The station refused the user name or password.", "Unauthorized"},
      {"server's own text", TFailure::ServerRefused, "Position out of range", "127.0.0.1",
       "The station answered: Position out of range.", ""},
      {"server's sentence, blanks around it", TFailure::ServerRefused, " Track is playing.\r\n",
       "127.0.0.1", "The station answered: Track is playing.", ""},
      {"server said nothing", TFailure::ServerRefused, " \n", "127.0.0.1",
       "The station answered with an error but gave no reason.", ""},
      {"certificate", TFailure::Other, "SSL peer certificate was not OK", "studio.example",
       "The request to the station server studio.example port 49990 failed.",
       "SSL peer certificate was not OK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The server name and port are passed separately from the error, so the sentence never has to
    // parse them out of the transport text.
    const TFailureWords words = RequestFailureWords(c.failure, c.error, c.server, 49990);
    EXPECT_EQ(words.Text, c.text);
    EXPECT_EQ(words.Detail, c.detail);
  }
}

}  // namespace
}  // namespace linkdesk
