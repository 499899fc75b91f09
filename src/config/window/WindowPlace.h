#pragma once
// A window's place as stored in an INI section: the keys "X", "Y", "W", "H" and "S" (decimal
// integers). A maximised window is stored with W = 0, H = 0 and S = 1.

#include <cstdint>
#include <string>

#include "config/IniFile.h"

namespace linkdesk {

struct TWindowPlace {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t W = 0;
  int32_t H = 0;
  int32_t S = 0;  // 1: maximised

  bool Maximized() const { return S == 1; }
  bool operator==(const TWindowPlace&) const = default;
};

// The place stored in section; each missing (or non-numeric) key gives the field of defaults.
TWindowPlace ReadWindowPlace(const TIniFile& ini, const std::string& section,
                             const TWindowPlace& defaults);

// Writes X, Y, W, H and S in that order; a maximised place writes W = 0 and H = 0 whatever its
// fields hold. Raises EIniFileError when the file cannot be written.
void WriteWindowPlace(TIniFile& ini, const std::string& section, const TWindowPlace& place);

}  // namespace linkdesk
