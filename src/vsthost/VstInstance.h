#pragma once
// One plug-in instance behind a handle of the VST library.
//
// An instance that is used (its parameters, its editor, the sound of a channel) runs its plug-in
// in a host process of its own (HostProcess.h), started with the instance; one made for a scan,
// which reads names only, starts none and answers from its file's probe description.
//
// Threading: the controlling thread (UI) calls everything except Process, which the channel's
// processing thread calls; Process takes no lock and allocates nothing.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "audio/VstLibraryApi.h"
#include "vsthost/HostProcess.h"
#include "vsthost/ProbeResult.h"

namespace linkdesk::vsthost {

class TVstInstance {
 public:
  // An instance that answers from description only.
  TVstInstance(TPluginDescription description, uint32_t channel, uint32_t sampleRate,
               uint32_t chans);
  // An instance whose plug-in runs in host.
  TVstInstance(TPluginDescription description, uint32_t channel, uint32_t sampleRate,
               uint32_t chans, std::unique_ptr<THostProcess> host);

  uint32_t Channel() const { return channel_; }
  uint32_t Dsp() const { return dsp_; }
  void SetDsp(uint32_t dsp) { dsp_ = dsp; }

  // Makes a control call only while the editor is open (its rectangle may change then); else it
  // answers from what the library knows, the fault included.
  TBassVstInfo Info();
  int32_t ParamCount() const;
  // False (or 0) for an index out of range. A failed host answers reads with the last values.
  float GetParam(int32_t index);
  bool SetParam(int32_t index, float value);
  bool GetParamInfo(int32_t index, TBassVstParamInfo& info);
  // Opens the editor inside window, or closes it for 0. False without an X11 display or editor,
  // or when the host failed or refused.
  bool EmbedEditor(uintptr_t window);

  // The channel's sample procedure: buffer holds length bytes of interleaved float samples.
  static void Process(uint32_t handle, uint32_t channel, void* buffer, uint32_t length, void* user);

 private:
  const TPluginDescription description_;
  const uint32_t channel_;
  const uint32_t sampleRate_;
  const uint32_t chans_;
  uint32_t dsp_ = 0;
  std::atomic<bool> editorOpen_{false};
  const std::unique_ptr<THostProcess> host_;
};

}  // namespace linkdesk::vsthost
