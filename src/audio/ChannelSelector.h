#pragma once
// The channel selector of the effect records: a bit mask of the channels an effect works on,
// bit n for channel n (counted from 0); -1, every bit set, selects all channels.

#include <cstdint>

namespace linkdesk {

inline bool ChannelSelected(int32_t selector, uint32_t channel) {
  if (selector == -1) return true;
  return channel < 31 && (static_cast<uint32_t>(selector) >> channel & 1u) != 0;
}

}  // namespace linkdesk
