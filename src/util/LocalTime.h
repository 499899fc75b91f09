#pragma once
// The calendar time of a moment in the system's time zone, thread-safe on every system
// (localtime_r on Linux, localtime_s on Windows).

#include <ctime>

namespace linkdesk {

std::tm LocalTime(std::time_t seconds);

}  // namespace linkdesk
