#pragma once
// The fuzz targets' check: a broken promise ends the run as a finding.

#include <cstdlib>

namespace linkdesk::fuzz {

inline void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace linkdesk::fuzz
