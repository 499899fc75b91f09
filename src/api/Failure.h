#pragma once
// Why a request to the station server failed, in the terms a presenter acts on: check the
// network, check the user name and password, read what the server said, or nothing to do
// (cancelled on purpose).

namespace linkdesk {

enum class TFailure {
  None,           // the request succeeded
  Unreachable,    // no server to talk to: not configured, refused, unresolved, timed out, cut off
  Unauthorized,   // the server refused the user name or password (HTTP 401 or 403)
  ServerRefused,  // the server answered with an error of its own (its text is the Error)
  Cancelled,      // the user cancelled the upload
  Other,          // anything else: a certificate that is not trusted, a reply that can't be read
};

}  // namespace linkdesk
