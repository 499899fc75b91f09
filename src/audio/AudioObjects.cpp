/*
 * Function-local statics give each table one instance, built on first use and shared by every
 * caller.
 */
#include "audio/AudioObjects.h"

namespace linkdesk {

THandleTable<TChannel>& Channels() {
  static THandleTable<TChannel> channels;
  return channels;
}

THandleTable<TAttachment>& Attachments() {
  static THandleTable<TAttachment> attachments;
  return attachments;
}

}  // namespace linkdesk
