/*
 * Looks up the four audio channel functions once, by name, among the symbols already loaded in the
 * process, and keeps either all of them or none.
 */
#include "vsthost/ChannelCalls.h"

#include <dlfcn.h>

namespace linkdesk::vsthost {
namespace {

template <typename Function>
void Bind(Function& target, const char* name) {
  target = reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

TChannelCalls Resolve() {
  TChannelCalls calls;
  Bind(calls.GetInfo, "BASS_ChannelGetInfo");
  Bind(calls.SetDSP, "BASS_ChannelSetDSP");
  Bind(calls.RemoveDSP, "BASS_ChannelRemoveDSP");
  Bind(calls.PutData, "BASS_StreamPutData");
  if (!calls.Bound()) calls = TChannelCalls();
  return calls;
}

}  // namespace

const TChannelCalls& ChannelCalls() {
  static const TChannelCalls calls = Resolve();
  return calls;
}

}  // namespace linkdesk::vsthost
