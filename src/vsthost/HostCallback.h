#pragma once
// The host side of the VST 2 interface: what a plug-in may ask of us (version, sample rate, block
// size, parameter automation, window size, vendor and product) answered per instance.
//
// A plug-in may call back from any thread, also from the processing thread, so the answers read
// atomics only: no lock, no allocation.

#include <atomic>
#include <cstdint>

#include "vsthost/VstInterface.h"

namespace linkdesk::vsthost {

// The host's values for one effect.
struct THostContext {
  std::atomic<float> SampleRate{44100.0f};
  std::atomic<int32_t> BlockSize{512};
  // Editor size the plug-in asked for (size-window request), 0 until it does.
  std::atomic<int32_t> EditorWidth{0};
  std::atomic<int32_t> EditorHeight{0};
  // Set when the plug-in reports a parameter it changed itself (its editor); the reader clears it.
  std::atomic<bool> ParametersChanged{false};
};

// The callback handed to every plug-in's entry point.
VstIntPtr HostCallback(AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr,
                       float opt);

// Ties an effect to its context once the entry point has returned it.
void BindHostContext(AEffect* effect, THostContext* context);

// While alive, callbacks on this thread from an effect not yet bound (during the entry point)
// use context.
class TLoadingScope {
 public:
  explicit TLoadingScope(THostContext* context);
  ~TLoadingScope();
  TLoadingScope(const TLoadingScope&) = delete;
  TLoadingScope& operator=(const TLoadingScope&) = delete;

 private:
  THostContext* previousContext_;
};

}  // namespace linkdesk::vsthost
