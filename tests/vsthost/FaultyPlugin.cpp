// A small VST 2 gain plug-in that misbehaves at one chosen moment, built once per fault (the
// FAULTY_PLUGIN_FAULT definition names it):
//   MainsOn        crashes (SIGSEGV) when it is switched on
//   Process        crashes in processing once 24000 frames went through
//   ProcessHang    never returns from processing once 24000 frames went through
//   ParamRead      crashes when parameter 1 is read after it was set above 0.5
//   EditorCrash    crashes when its editor is opened
//   EditorThrows   raises std::runtime_error when its editor is opened
// Parameter 0 is the gain (output = input x value, 1 at the start); parameter 1 does nothing.

#include <atomic>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include <unistd.h>

#include "vsthost/VstInterface.h"

namespace {

constexpr std::string_view kFault = FAULTY_PLUGIN_FAULT;
constexpr int kFaultAfterFrames = 24000;

std::atomic<float> gain{1.0f};
std::atomic<float> trap{0.0f};
int processed = 0;

void Copy(void* target, const char* text) { std::strcpy(static_cast<char*>(target), text); }

VstIntPtr Dispatch(AEffect*, int opcode, int index, VstIntPtr value, void* ptr, float) {
  switch (opcode) {
    case effMainsChanged:
      if (kFault == "MainsOn" && value != 0) std::raise(SIGSEGV);
      return 0;
    case effEditOpen:
      if (kFault == "EditorCrash") std::raise(SIGSEGV);
      if (kFault == "EditorThrows") throw std::runtime_error("the editor refused to open");
      return 1;
    case effGetEffectName:
      Copy(ptr, "Faulty gain");
      return 1;
    case effGetVendorString:
      Copy(ptr, "Linkdesk tests");
      return 1;
    case effGetParamName:
      Copy(ptr, index == 0 ? "Gain" : "Trap");
      return 0;
    case effGetParamDisplay:
    case effGetParamLabel:
      Copy(ptr, "");
      return 0;
    default:
      return 0;
  }
}

void SetParameter(AEffect*, int index, float value) { (index == 0 ? gain : trap) = value; }

float GetParameter(AEffect*, int index) {
  if (index == 0) return gain;
  if (kFault == "ParamRead" && trap > 0.5f) std::raise(SIGSEGV);
  return trap;
}

void ProcessReplacing(AEffect*, float** inputs, float** outputs, int frames) {
  if (processed >= kFaultAfterFrames) {
    if (kFault == "Process") std::raise(SIGSEGV);
    if (kFault == "ProcessHang") {
      for (;;) pause();
    }
  }
  processed += frames;
  for (int c = 0; c < 2; ++c) {
    for (int f = 0; f < frames; ++f) outputs[c][f] = inputs[c][f] * gain;
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
  static AEffect effect{};
  effect.magic = kEffectMagic;
  effect.dispatcher = Dispatch;
  effect.setParameter = SetParameter;
  effect.getParameter = GetParameter;
  effect.processReplacing = ProcessReplacing;
  effect.numParams = 2;
  effect.numInputs = 2;
  effect.numOutputs = 2;
  effect.flags = effFlagsCanReplacing | (kFault.substr(0, 6) == "Editor" ? effFlagsHasEditor : 0);
  effect.uniqueID = 0x4C6B4654;
  return &effect;
}
