#pragma once
// What a failed WinHTTP call means to the presenter: the system's text for its error code and
// whether the way to the server failed or something else did.

#include <string>

#include "api/Failure.h"

namespace linkdesk {

// WinHTTP's own message for its codes (12001 and up), the system's for the others, with the
// code: "The operation timed out (12002)".
std::string WinHttpErrorText(unsigned long code);

// The message of a failed step of an exchange with server ("host port 80"), which is named when
// the way to it failed or it could not be trusted.
std::string ExchangeErrorText(unsigned long code, const std::string& server);

// What the flags of WinHTTP's secure-failure notice say about the server's certificate, as a
// clause ("the certificate is for another name"); empty for none.
std::string SecureFailureText(unsigned long flags);

// Unreachable for failures of the way to the server (no route, no answer, a time-out, the
// connection cut), Other for the rest (certificates, URLs, protocol errors), which trying again
// does not mend.
TFailure WinHttpFailure(unsigned long code);

}  // namespace linkdesk
