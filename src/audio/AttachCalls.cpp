// The calls that attach sample procedures and effects to a stream and set effect parameters.

#include "audio/AudioChannels.h"
#include "audio/AudioObjects.h"
#include "audio/Compressor.h"
#include "audio/DspProcedure.h"
#include "audio/PeakingEqualizer.h"

namespace linkdesk {
namespace {

// Only these two types are built; any other type gives null, which makes BASS_ChannelSetFX answer
// 0. The effect takes the channel's rate and channel count as they are at attach time.
std::shared_ptr<TChannelEffect> CreateEffect(uint32_t type, const TChannel& channel) {
  switch (type) {
    case kFxPeakEq:
      return std::make_shared<TPeakingEqualizer>(channel.Freq(), channel.Chans());
    case kFxCompressor2:
      return std::make_shared<TCompressor>(channel.Freq(), channel.Chans());
    default:
      return nullptr;
  }
}

// Detaches what handle names when it is attached to channel and is an effect (or not).
bool Remove(uint32_t channel, uint32_t handle, bool effect) {
  const std::shared_ptr<TAttachment> attachment = Attachments().Find(handle);
  // The handle must belong to channel and be of the asked kind: an effect's handle passed to
  // BASS_ChannelRemoveDSP, or the reverse, is refused and stays attached.
  if (!attachment || attachment->Channel != channel || (attachment->Effect != nullptr) != effect) {
    return false;
  }
  // The attachment leaves the table even when its channel is already gone.
  if (const std::shared_ptr<TChannel> owner = Channels().Find(channel)) owner->Detach(handle);
  Attachments().Take(handle);
  return true;
}

// Null for an unknown handle and for a sample procedure's handle, whose Effect is null, so the
// parameter calls fail on both.
std::shared_ptr<TChannelEffect> FindEffect(uint32_t fx) {
  const std::shared_ptr<TAttachment> attachment = Attachments().Find(fx);
  return attachment ? attachment->Effect : nullptr;
}

}  // namespace

uint32_t BASS_ChannelSetDSP(uint32_t channel, DSPPROC* proc, void* user, int32_t priority) {
  const std::shared_ptr<TChannel> owner = Channels().Find(channel);
  // 0 is the failure handle: an unknown channel or a null procedure attaches nothing.
  if (!owner || proc == nullptr) return 0;
  auto procedure = std::make_shared<TDspProcedure>(proc, user, channel, owner->Chans());
  const uint32_t handle = Attachments().Add(std::make_shared<TAttachment>(
      TAttachment{channel, procedure, nullptr}));
  // The handle exists only once Add returns, so the procedure is told it afterwards but before the
  // channel can run it.
  procedure->SetHandle(handle);
  owner->Attach(handle, priority, procedure);
  return handle;
}

bool BASS_ChannelRemoveDSP(uint32_t channel, uint32_t dsp) { return Remove(channel, dsp, false); }

uint32_t BASS_ChannelSetFX(uint32_t channel, uint32_t type, int32_t priority) {
  const std::shared_ptr<TChannel> owner = Channels().Find(channel);
  if (!owner) return 0;
  std::shared_ptr<TChannelEffect> effect = CreateEffect(type, *owner);
  if (!effect) return 0;
  const uint32_t handle =
      Attachments().Add(std::make_shared<TAttachment>(TAttachment{channel, effect, effect}));
  owner->Attach(handle, priority, effect);
  return handle;
}

bool BASS_ChannelRemoveFX(uint32_t channel, uint32_t fx) { return Remove(channel, fx, true); }

bool BASS_FXSetParameters(uint32_t fx, const void* params) {
  const std::shared_ptr<TChannelEffect> effect = FindEffect(fx);
  // A null params fails before the effect sees it; otherwise the effect's own SetParameters
  // decides.
  return effect && params != nullptr && effect->SetParameters(params);
}

bool BASS_FXGetParameters(uint32_t fx, void* params) {
  const std::shared_ptr<TChannelEffect> effect = FindEffect(fx);
  return effect && params != nullptr && effect->GetParameters(params);
}

}  // namespace linkdesk
