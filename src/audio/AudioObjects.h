#pragma once
// The live objects behind the channel calls: channels by handle, and everything attached to a
// channel (sample procedures and effects) by handle, with the channel it belongs to.
//
// Threading: the tables may be used from any thread (see HandleTable.h).

#include <cstdint>
#include <memory>

#include "audio/Channel.h"
#include "audio/HandleTable.h"
#include "audio/SampleProcessor.h"

namespace linkdesk {

struct TAttachment {
  uint32_t Channel = 0;
  std::shared_ptr<TSampleProcessor> Processor;
  std::shared_ptr<TChannelEffect> Effect;  // null for a sample procedure
};

THandleTable<TChannel>& Channels();
THandleTable<TAttachment>& Attachments();

}  // namespace linkdesk
