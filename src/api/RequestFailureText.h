#pragma once
// What a presenter is told when a refresh, delete or move failed: why, in their words, with the
// transport's own text kept apart as detail for whoever wants to dig (a tool-tip, a message
// box's details). Stateless: any thread, nothing throws but std::bad_alloc.

#include <string>

#include "api/Failure.h"

namespace linkdesk {

struct TFailureWords {
  std::string Text;    // one or two sentences for the presenter
  std::string Detail;  // the transport's or the server's own text; empty when Text holds it
};

// error is the request's Error; server and port are where the request went, as the connection
// settings give them.
TFailureWords RequestFailureWords(TFailure failure, const std::string& error,
                                  const std::string& server, int port);

}  // namespace linkdesk
