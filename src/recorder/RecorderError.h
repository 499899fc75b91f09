#pragma once
// The recorder's failures: a text the user can read as it is.

#include <stdexcept>

namespace linkdesk {

class ERecorderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace linkdesk
