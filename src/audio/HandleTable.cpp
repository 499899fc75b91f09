/*
 * Draws numbers from one relaxed atomic counter; when it wraps to 0, that value is skipped.
 */
#include "audio/HandleTable.h"

#include <atomic>

namespace linkdesk {

uint32_t DrawHandleNumber() {
  static std::atomic<uint32_t> next{1};
  uint32_t handle = next.fetch_add(1, std::memory_order_relaxed);
  while (handle == 0) handle = next.fetch_add(1, std::memory_order_relaxed);
  return handle;
}

}  // namespace linkdesk
