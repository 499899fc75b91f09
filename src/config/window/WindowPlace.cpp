/*
 * Reads and writes a TWindowPlace as integer keys of one INI section.
 */
#include "config/window/WindowPlace.h"

namespace linkdesk {

TWindowPlace ReadWindowPlace(const TIniFile& ini, const std::string& section,
                             const TWindowPlace& defaults) {
  TWindowPlace place;
  place.X = ini.ReadInteger(section, "X", defaults.X);
  place.Y = ini.ReadInteger(section, "Y", defaults.Y);
  place.W = ini.ReadInteger(section, "W", defaults.W);
  place.H = ini.ReadInteger(section, "H", defaults.H);
  place.S = ini.ReadInteger(section, "S", defaults.S);
  return place;
}

void WriteWindowPlace(TIniFile& ini, const std::string& section, const TWindowPlace& place) {
  const bool maximized = place.Maximized();
  ini.WriteInteger(section, "X", place.X);
  ini.WriteInteger(section, "Y", place.Y);
  // For a maximised place the file holds 0 for W and H. S is written as 0 or 1 whatever other
  // value the field held.
  ini.WriteInteger(section, "W", maximized ? 0 : place.W);
  ini.WriteInteger(section, "H", maximized ? 0 : place.H);
  ini.WriteInteger(section, "S", maximized ? 1 : 0);
}

}  // namespace linkdesk
