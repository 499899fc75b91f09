#pragma once
// One plug-in instance behind a handle of the VST library.
//
// An instance starts from its file's probe description and loads the plug-in into this process
// only when something needs the plug-in itself: its parameters, its editor, or the sound of a
// channel (Load). A scan, which reads names only, therefore loads nothing here.
//
// Threading: the controlling thread (UI) calls everything except Process, which the channel's
// processing thread calls; Process takes no lock and allocates nothing. Parameter values go to
// the plug-in directly (the plug-in interface allows that from any thread); the other dispatcher
// calls are serialised by a lock shared with the editor thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/VstLibraryApi.h"
#include "vsthost/EditorThread.h"
#include "vsthost/HostCallback.h"
#include "vsthost/PluginModule.h"
#include "vsthost/ProbeResult.h"

namespace linkdesk::vsthost {

class TVstInstance {
 public:
  // Block size announced to plug-ins; longer buffers are processed in blocks of this size.
  static constexpr int32_t kBlockSize = 512;

  TVstInstance(std::string Path, TPluginDescription Description, uint32_t Channel,
               uint32_t SampleRate, uint32_t Chans);
  // Closes the editor, stops and unloads the plug-in.
  ~TVstInstance();
  TVstInstance(const TVstInstance&) = delete;
  TVstInstance& operator=(const TVstInstance&) = delete;

  uint32_t Channel() const { return FChannel; }
  uint32_t Dsp() const { return FDsp; }
  void SetDsp(uint32_t Dsp) { FDsp = Dsp; }

  // Loads the plug-in (once): entry point, open, the sample rate and block size, then switched
  // on. Throws std::runtime_error when it raises or is no longer a plug-in.
  void Load();
  // Loads and makes Process work on the channel's samples.
  void StartProcessing();

  TBassVstInfo Info();
  int32_t ParamCount();
  // The parameter calls load the plug-in first; false (or 0) for an index out of range.
  float GetParam(int32_t Index);
  bool SetParam(int32_t Index, float Value);
  bool GetParamInfo(int32_t Index, TBassVstParamInfo& Info);
  // Opens the editor inside Window, or closes it for 0. False without an X11 display or editor.
  bool EmbedEditor(uintptr_t Window);

  // The channel's sample procedure: Buffer holds Length bytes of interleaved float samples.
  static void Process(uint32_t Handle, uint32_t Channel, void* Buffer, uint32_t Length,
                      void* User);

 private:
  void ProcessFrames(float* Samples, uint32_t Frames);

  const std::string FPath;
  const TPluginDescription FDescription;
  const uint32_t FChannel;
  const uint32_t FChans;
  uint32_t FDsp = 0;

  THostContext FContext;
  std::mutex FDispatchLock;
  std::unique_ptr<TPluginModule> FModule;
  std::unique_ptr<TEditorThread> FEditor;
  std::vector<float> FDefaults;  // parameter values right after loading

  std::atomic<AEffect*> FProcessing{nullptr};
  std::vector<std::vector<float>> FInputs;
  std::vector<std::vector<float>> FOutputs;
  std::vector<float*> FInputPointers;
  std::vector<float*> FOutputPointers;
};

}  // namespace linkdesk::vsthost
