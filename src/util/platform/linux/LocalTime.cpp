/*
 * Linux side of LocalTime: localtime_r fills a local, zero-initialised std::tm.
 */
#include "util/LocalTime.h"

namespace linkdesk {

std::tm LocalTime(std::time_t seconds) {
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

}  // namespace linkdesk
