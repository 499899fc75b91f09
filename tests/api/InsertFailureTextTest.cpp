// The presenter's words for an insert that failed: each kind of failure says why and, where it
// helps, carries the server's or the client's own text.

#include <gtest/gtest.h>

#include "api/InsertFailureText.h"

namespace linkdesk {
namespace {

TEST(InsertFailureTextTest, SaysWhyInThePresentersWords) {
  const struct {
    TFailure failure;
    std::string error;
    std::vector<std::string> parts;
    std::string absent;  // never shown for this kind
  } cases[] = {
      {TFailure::Unreachable,
       "Couldn't connect to server",
       {"VT 14-03.flac was not inserted", "could not be reached", "(Couldn't connect to server)"},
       ""},
      {TFailure::Unauthorized,
       "Wrong user name or password",
       {"VT 14-03.flac", "did not accept the user name or password", "Settings"},
       "Wrong user name or password"},
      {TFailure::ServerRefused,
       "Position out of range",
       {"VT 14-03.flac", "The station server answered: Position out of range"},
       ""},
      {TFailure::ServerRefused, "", {"answered: (no reason given)"}, ""},
      {TFailure::Cancelled,
       "The upload was cancelled.",
       {"The upload of VT 14-03.flac was cancelled"},
       "The upload was cancelled."},
      {TFailure::Other,
       "SSL peer certificate was not OK",
       {"VT 14-03.flac was not inserted: SSL peer certificate was not OK"},
       ""},
  };
  for (const auto& c : cases) {
    const std::string text = InsertFailureText("VT 14-03.flac", c.failure, c.error);
    for (const std::string& part : c.parts)
      EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    if (!c.absent.empty()) {
      EXPECT_EQ(text.find(c.absent), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace linkdesk
