/*
 * Keeps one process-wide count of reply bytes in flight. Each room adds to it within its own limit
 * and gives its share back on destruction.
 */
#include "api/ReplyRoom.h"

#include <atomic>

namespace linkdesk {
namespace {

std::atomic<uint64_t> bodiesInFlight{0};

}  // namespace

TReplyRoom::~TReplyRoom() { bodiesInFlight.fetch_sub(taken_, std::memory_order_relaxed); }

bool TReplyRoom::Take(uint64_t bytes) {
  uint64_t held = bodiesInFlight.load(std::memory_order_relaxed);
  do {
    // Comparing by subtraction means held + bytes can't overflow.
    if (bytes > limit_ || held > limit_ - bytes) return false;
  } while (!bodiesInFlight.compare_exchange_weak(held, held + bytes, std::memory_order_relaxed));
  taken_ += bytes;
  return true;
}

}  // namespace linkdesk
