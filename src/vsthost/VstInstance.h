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

  TVstInstance(std::string path, TPluginDescription description, uint32_t channel,
               uint32_t sampleRate, uint32_t chans);
  // Closes the editor, stops and unloads the plug-in.
  ~TVstInstance();
  TVstInstance(const TVstInstance&) = delete;
  TVstInstance& operator=(const TVstInstance&) = delete;

  uint32_t Channel() const { return channel_; }
  uint32_t Dsp() const { return dsp_; }
  void SetDsp(uint32_t dsp) { dsp_ = dsp; }

  // Loads the plug-in (once): entry point, open, the sample rate and block size, then switched
  // on. Throws std::runtime_error when it raises or is no longer a plug-in.
  void Load();
  // Loads and makes Process work on the channel's samples.
  void StartProcessing();

  TBassVstInfo Info();
  int32_t ParamCount();
  // The parameter calls load the plug-in first; false (or 0) for an index out of range.
  float GetParam(int32_t index);
  bool SetParam(int32_t index, float value);
  bool GetParamInfo(int32_t index, TBassVstParamInfo& info);
  // Opens the editor inside window, or closes it for 0. False without an X11 display or editor.
  bool EmbedEditor(uintptr_t window);

  // The channel's sample procedure: buffer holds length bytes of interleaved float samples.
  static void Process(uint32_t handle, uint32_t channel, void* buffer, uint32_t length,
                      void* user);

 private:
  void ProcessFrames(float* samples, uint32_t frames);

  const std::string path_;
  const TPluginDescription description_;
  const uint32_t channel_;
  const uint32_t chans_;
  uint32_t dsp_ = 0;

  THostContext hostContext_;
  std::mutex dispatchMutex_;
  std::unique_ptr<TPluginModule> module_;
  std::unique_ptr<TEditorThread> editor_;
  std::vector<float> defaultValues_;  // parameter values right after loading

  std::atomic<AEffect*> processingEffect_{nullptr};
  std::vector<std::vector<float>> inputBuffers_;
  std::vector<std::vector<float>> outputBuffers_;
  std::vector<float*> inputPointers_;
  std::vector<float*> outputPointers_;
};

}  // namespace linkdesk::vsthost
