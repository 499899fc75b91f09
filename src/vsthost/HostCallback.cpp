#include "vsthost/HostCallback.h"

#include <cstring>

namespace linkdesk::vsthost {
namespace {

thread_local THostContext* LoadingContext = nullptr;
constexpr char kHostName[] = "Linkdesk";
constexpr VstIntPtr kHostVersion = 1;

THostContext* ContextOf(AEffect* Effect) {
  if (Effect != nullptr && Effect->resvd1 != 0)
    return reinterpret_cast<THostContext*>(Effect->resvd1);
  return LoadingContext;
}

// The plug-in's buffer holds at least kVstMaxVendorStrLen bytes; the name is far shorter.
VstIntPtr CopyHostName(void* Ptr) {
  if (Ptr == nullptr) return 0;
  std::memcpy(Ptr, kHostName, sizeof kHostName);
  return 1;
}

}  // namespace

VstIntPtr HostCallback(AEffect* Effect, int Opcode, int Index, VstIntPtr Value, void* Ptr,
                       float /*Opt*/) {
  THostContext* context = ContextOf(Effect);
  switch (Opcode) {
    case audioMasterVersion:
      return kVstVersion;
    case audioMasterGetSampleRate:
      return context != nullptr ? static_cast<VstIntPtr>(context->SampleRate.load()) : 0;
    case audioMasterGetBlockSize:
      return context != nullptr ? context->BlockSize.load() : 0;
    case audioMasterSizeWindow:
      if (context == nullptr) return 0;
      context->EditorWidth = Index;
      context->EditorHeight = static_cast<int32_t>(Value);
      return 1;
    case audioMasterGetVendorString:
    case audioMasterGetProductString:
      return CopyHostName(Ptr);
    case audioMasterGetVendorVersion:
      return kHostVersion;
    case audioMasterCanDo:
      return Ptr != nullptr && std::strcmp(static_cast<const char*>(Ptr), "sizeWindow") == 0;
    // A parameter the plug-in changed itself (its editor) is read back from the plug-in, so
    // automation, edit gestures, idle requests and everything else need only an answer.
    default:
      return 0;
  }
}

void BindHostContext(AEffect* Effect, THostContext* Context) {
  Effect->resvd1 = reinterpret_cast<VstIntPtr>(Context);
}

TLoadingScope::TLoadingScope(THostContext* Context) : FPrevious(LoadingContext) {
  LoadingContext = Context;
}

TLoadingScope::~TLoadingScope() { LoadingContext = FPrevious; }

}  // namespace linkdesk::vsthost
