#pragma once
// The audio layer's channel calls, bound by name from the process that loaded this library (the
// program and the test programs export them), so the library links none of the program.

#include "audio/AudioChannels.h"

namespace linkdesk::vsthost {

struct TChannelCalls {
  decltype(&BASS_ChannelGetInfo) GetInfo = nullptr;
  decltype(&BASS_ChannelSetDSP) SetDSP = nullptr;
  decltype(&BASS_ChannelRemoveDSP) RemoveDSP = nullptr;
  decltype(&BASS_StreamPutData) PutData = nullptr;

  bool Bound() const { return GetInfo && SetDSP && RemoveDSP && PutData; }
};

// Resolved once, on first use; every member null when the process exports them not.
const TChannelCalls& ChannelCalls();

}  // namespace linkdesk::vsthost
