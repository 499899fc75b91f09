#pragma once
// The recorder's failures: a text the user can read as it is.

#include <stdexcept>
#include <string>

namespace linkdesk {

class ERecorderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "what (file name): the system's text for errorNumber." — how a failure of a take's file reads.
std::string TakeFileErrorText(const std::string& what, const std::string& path, int errorNumber);

[[noreturn]] void RaiseTakeFileError(const std::string& what, const std::string& path,
                                     int errorNumber);

}  // namespace linkdesk
