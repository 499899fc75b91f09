#pragma once
// The memory that reply bodies take while they arrive, for all exchanges of the process together.
// Each exchange may take up to its limit, but bodies that arrive at the same time (a playlist
// and a playback refresh, both without end from a broken or hostile server) share it: together
// they never hold more than the largest limit among them, not that limit once per exchange.
//
// Threading: one object per exchange, used by its thread alone; objects of any threads share the
// process's count safely.

#include <cstddef>
#include <cstdint>

namespace linkdesk {

class TReplyRoom {
 public:
  explicit TReplyRoom(uint64_t limit) : limit_(limit) {}
  ~TReplyRoom();  // gives back all it took
  TReplyRoom(const TReplyRoom&) = delete;
  TReplyRoom& operator=(const TReplyRoom&) = delete;

  // Takes room for bytes more of this exchange's body; false, taking nothing, when the bodies in
  // flight would then pass the limit together.
  bool Take(uint64_t bytes);

 private:
  uint64_t limit_;
  uint64_t taken_ = 0;
};

}  // namespace linkdesk
