/*
 * Words the message a presenter reads after an insert failed, choosing the sentence by failure
 * kind.
 */
#include "api/InsertFailureText.h"

namespace linkdesk {

std::string InsertFailureText(const std::string& fileName, TFailure failure,
                              const std::string& error) {
  const std::string notInserted = "The voice track " + fileName + " was not inserted";
  switch (failure) {
    case TFailure::Unreachable:
      return notInserted +
             ": the station server could not be reached. Please check the network connection "
             "and the server in Settings.\n\n(" +
             error + ")";
    case TFailure::Unauthorized:
      return notInserted +
             ": the station server did not accept the user name or password. Please check "
             "them in Settings.";
    case TFailure::ServerRefused:
      // An empty server answer gets a placeholder, so the sentence doesn't end on nothing.
      return notInserted + ". The station server answered: " +
             (error.empty() ? std::string("(no reason given)") : error);
    case TFailure::Cancelled:
      // A cancelled upload leaves out the error text, since the user asked for it.
      return "The upload of " + fileName + " was cancelled; it was not inserted.";
    // None and Other fall through to the plain form: the not-inserted sentence, a colon and the
    // error as given.
    case TFailure::None:
    case TFailure::Other:
      break;
  }
  return notInserted + ": " + error;
}

}  // namespace linkdesk
