/*
 * Local calendar time of epoch seconds, through localtime_s.
 */
#include "util/LocalTime.h"

namespace linkdesk {

std::tm LocalTime(std::time_t seconds) {
  std::tm local{};
  localtime_s(&local, &seconds);
  return local;
}

}  // namespace linkdesk
