#pragma once
// Random values for new configuration objects (installation UID, encoder ids).

#include <cstdint>

namespace linkdesk {

// A uniformly drawn value from low to high inclusive. The generator is seeded from the system's
// entropy source once per thread, so separate processes never share a sequence.
int32_t RandomInRange(int32_t low, int32_t high);

}  // namespace linkdesk
