/*
 * Answers plug-in requests from the THostContext found for the calling effect. A bound effect
 * carries its context in resvd1; before binding, callbacks on the loading thread use the context a
 * TLoadingScope set. A request with no context found answers 0.
 */
#include "vsthost/HostCallback.h"

#include <cstring>

namespace linkdesk::vsthost {
namespace {

// Per thread, so a load on one thread never sees another's context; scopes nest by restoring the
// previous value.
thread_local THostContext* loadingContext = nullptr;
constexpr char kHostName[] = "Linkdesk";
constexpr VstIntPtr kHostVersion = 1;

THostContext* ContextOf(AEffect* effect) {
  if (effect != nullptr && effect->resvd1 != 0)
    return reinterpret_cast<THostContext*>(effect->resvd1);
  return loadingContext;
}

// The plug-in's buffer holds at least kVstMaxVendorStrLen bytes; the name is far shorter.
VstIntPtr CopyHostName(void* buffer) {
  if (buffer == nullptr) return 0;
  // sizeof counts the terminating zero, so it is copied too.
  std::memcpy(buffer, kHostName, sizeof kHostName);
  return 1;
}

}  // namespace

VstIntPtr HostCallback(AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr,
                       float /*opt*/) {
  THostContext* context = ContextOf(effect);
  switch (opcode) {
    case audioMasterVersion:
      return kVstVersion;
    case audioMasterGetSampleRate:
      // The float rate is truncated to an integer, e.g. 44100.0 gives 44100.
      return context != nullptr ? static_cast<VstIntPtr>(context->SampleRate.load()) : 0;
    case audioMasterGetBlockSize:
      return context != nullptr ? context->BlockSize.load() : 0;
    case audioMasterSizeWindow:
      if (context == nullptr) return 0;
      context->EditorWidth = index;
      context->EditorHeight = static_cast<int32_t>(value);
      return 1;
    case audioMasterAutomate:
      if (context != nullptr) context->ParametersChanged = true;
      return 0;
    case audioMasterGetVendorString:
    case audioMasterGetProductString:
      return CopyHostName(ptr);
    case audioMasterGetVendorVersion:
      return kHostVersion;
    case audioMasterCanDo:
      // Only "sizeWindow" is answered 1; every other capability is answered 0.
      return ptr != nullptr && std::strcmp(static_cast<const char*>(ptr), "sizeWindow") == 0;
    // Edit gestures, idle requests and everything else need only an answer.
    default:
      return 0;
  }
}

void BindHostContext(AEffect* effect, THostContext* context) {
  effect->resvd1 = reinterpret_cast<VstIntPtr>(context);
}

TLoadingScope::TLoadingScope(THostContext* context) : previousContext_(loadingContext) {
  loadingContext = context;
}

TLoadingScope::~TLoadingScope() { loadingContext = previousContext_; }

}  // namespace linkdesk::vsthost
