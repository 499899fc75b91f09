#pragma once
// What a presenter is told when a voice track was not inserted: why, in their words, and what
// to check, with the server's or the client's own text where it helps. Stateless: any thread.

#include <string>

#include "api/Failure.h"

namespace linkdesk {

// fileName is the voice track's name without its folder; error is the request's Error.
std::string InsertFailureText(const std::string& fileName, TFailure failure,
                              const std::string& error);

}  // namespace linkdesk
