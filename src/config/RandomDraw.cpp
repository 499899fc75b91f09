/*
 * Draws uniform integers from a per-thread Mersenne Twister seeded once from std::random_device.
 */
#include "config/RandomDraw.h"

#include <random>

namespace linkdesk {

int32_t RandomInRange(int32_t low, int32_t high) {
  thread_local std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int32_t>(low, high)(generator);
}

}  // namespace linkdesk
