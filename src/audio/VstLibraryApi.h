#pragma once
// The VST library's entry points, as both sides see them: the program binds them by name at run
// time (the effects chain), and our own VST host library exports them.
//
// A plug-in that faults while it loads or starts makes BASS_VST_ChannelSetDSP throw
// std::runtime_error with the fault's text (the caller shows it); a file that is no plug-in gives
// handle 0. When the library's own probe helper is missing or cannot run, no file can be probed:
// it throws TVstHelperFailure instead, naming the helper's path, and a scan should stop. Every
// instance runs in a process of its own: one that crashes or stops answering later keeps its
// handle, passes the sound unchanged, answers parameter reads with the last values it had, and says
// so in its information record's faultText. Handles are unsigned 32-bit, 0 meaning failure, never
// reused while alive. Channel 0 gives an instance for its parameters and editor only.
//
// BASS_VST_ChannelSetDSP may be called from several threads at once (a scan does), and blocks
// while the file is probed. A channel freed meanwhile ends that probe: the call gives 0 and nothing
// about the file is kept.

#include <cstdint>
#include <stdexcept>

namespace linkdesk {

inline constexpr uint32_t kVstUnicodePath = 0x80000000;  // the path is UTF-16, else its own bytes

// Caught across the library's boundary by its name, so it stays in this named namespace.
class TVstHelperFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TBassVstInfo {
  uint32_t channelFreq = 0;  // sample rate the instance runs at
  uint32_t channelChans = 0;
  int32_t uniqueId = 0;
  uint32_t effectVersion = 0;
  uint32_t numInputs = 0;
  uint32_t numOutputs = 0;
  uint32_t numParams = 0;
  uint32_t hasEditor = 0;  // 1 when the plug-in offers an editor (never asked without X11)
  uint32_t editorWidth = 0;
  uint32_t editorHeight = 0;
  char effectName[80] = {};  // 8-bit texts, always terminated
  char vendorName[80] = {};
  char productName[80] = {};
  // Empty while the plug-in runs; else why it stopped: "crashed: <signal text>" or "not
  // responding". Such an instance is started again by removing it and setting a new one.
  char faultText[80] = {};
};

struct TBassVstParamInfo {
  char name[16] = {};  // always terminated
  char unit[16] = {};
  char display[16] = {};
  float defaultValue = 0.0f;
};

using BassVstChannelSetDSPFn = uint32_t(uint32_t channel, const void* path, uint32_t flags,
                                        int32_t priority);
using BassVstChannelRemoveDSPFn = bool(uint32_t channel, uint32_t vst);
using BassVstEmbedEditorFn = bool(uint32_t vst, uintptr_t window);  // window 0 closes it
using BassVstGetInfoFn = bool(uint32_t vst, TBassVstInfo* info);
using BassVstGetParamFn = float(uint32_t vst, int32_t index);
using BassVstSetParamFn = bool(uint32_t vst, int32_t index, float value);
using BassVstGetParamCountFn = int32_t(uint32_t vst);
using BassVstGetParamInfoFn = bool(uint32_t vst, int32_t index, TBassVstParamInfo* info);

}  // namespace linkdesk
