// The stream calls: creating and freeing streams, feeding push streams and pulling samples.

#include <limits>

#include "audio/AudioChannels.h"
#include "audio/AudioObjects.h"

namespace linkdesk {
namespace {

// The largest count the int32_t returns can carry; larger byte counts are clamped to it.
constexpr uint32_t kMaxBytes = std::numeric_limits<int32_t>::max();

}  // namespace

uint32_t BASS_StreamCreate(uint32_t freq, uint32_t chans, uint32_t flags, STREAMPROC* proc,
                           void*) {
  if (freq == 0 || chans == 0) return 0;
  TChannel::TKind kind;
  // Only the two marker procedures are accepted; any other procedure makes the call fail with 0.
  if (proc == kStreamProcDummy) {
    kind = TChannel::TKind::Dummy;
  } else if (proc == kStreamProcPush) {
    kind = TChannel::TKind::Push;
  } else {
    return 0;
  }
  return Channels().Add(std::make_shared<TChannel>(freq, chans, flags, kind));
}

bool BASS_StreamFree(uint32_t handle) {
  const std::shared_ptr<TChannel> channel = Channels().Take(handle);
  if (!channel) return false;
  // The attachments leave their table here; the chain is not edited and goes with the channel when
  // its last reference drops.
  for (const uint32_t attached : channel->AttachedHandles()) Attachments().Take(attached);
  return true;
}

int32_t BASS_StreamPutData(uint32_t handle, const void* buffer, uint32_t length) {
  const std::shared_ptr<TChannel> channel = Channels().Find(handle);
  // A null buffer passes only with length 0, which queues nothing and reports the queued count.
  if (!channel || !channel->IsPush() || (buffer == nullptr && length > 0)) return -1;
  const size_t queued = channel->Put(buffer, length);
  return static_cast<int32_t>(queued < kMaxBytes ? queued : kMaxBytes);
}

int32_t BASS_ChannelGetData(uint32_t handle, void* buffer, uint32_t length) {
  const std::shared_ptr<TChannel> channel = Channels().Find(handle);
  if (!channel || buffer == nullptr) return -1;
  const size_t wanted = length < kMaxBytes ? length : kMaxBytes;
  // Pull returns at most wanted bytes, so the cast fits; it returns 0 for a dummy stream or when
  // less than one frame is queued.
  return static_cast<int32_t>(channel->Pull(static_cast<float*>(buffer), wanted));
}

bool BASS_ChannelGetInfo(uint32_t handle, TChannelInfo* info) {
  const std::shared_ptr<TChannel> channel = Channels().Find(handle);
  if (!channel || info == nullptr) return false;
  *info = TChannelInfo{channel->Freq(), channel->Chans(), channel->Flags()};
  return true;
}

}  // namespace linkdesk
