/*
 * Finds a path's file-name part, splitting on either slash.
 */
#include "util/text/NameCompare.h"

namespace linkdesk {

std::string_view FileNamePart(std::string_view path) {
  const size_t separator = path.find_last_of("/\\");
  // A path that ends in a separator gives "".
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

}  // namespace linkdesk
