#pragma once
// One VST 2 plug-in file loaded into this process: the library, its effect (entry point called,
// effect opened) and the calls that read its description.
//
// Loading runs the plug-in's own code, which can crash the process: load only files that a probe
// helper has loaded before (see PluginCatalog.h). Not thread-safe: the owner serialises the
// dispatcher calls.

#include <memory>
#include <string>

#include "vsthost/HostCallback.h"
#include "vsthost/ProbeResult.h"
#include "vsthost/VstInterface.h"

namespace linkdesk::vsthost {

class TPluginModule {
 public:
  // Loads path, calls its entry point ("VSTPluginMain", or the older "main" of the file itself)
  // with context as the host side and opens the effect. nullptr when the file is not a VST 2
  // plug-in (no library or a truncated one, no entry point, no effect). Throws std::runtime_error when the plug-in
  // raises an exception while loading.
  static std::unique_ptr<TPluginModule> Open(const std::string& path, THostContext& context);
  // Closes the effect and unloads the library (unless KeepLibraryLoaded was called).
  ~TPluginModule();
  TPluginModule(const TPluginModule&) = delete;
  TPluginModule& operator=(const TPluginModule&) = delete;

  AEffect* Effect() const { return effect_; }
  VstIntPtr Dispatch(int opcode, int index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.0f);
  // A text the plug-in writes into a buffer (name opcodes), terminated and cut to fit.
  std::string ReadText(int opcode, int index = 0);
  // Names, channels, parameters and editor facts. The editor rectangle is asked only when
  // askEditorRect is set (an X11 display is there).
  TPluginDescription Describe(bool askEditorRect);
  // The editor rectangle's width and height; false when the plug-in gives none.
  bool EditorRect(int32_t& width, int32_t& height);
  // Leaves the library loaded after the effect is closed: the probe helper loads many plug-ins
  // that share libraries (a collection's common core), and it ends soon anyway.
  void KeepLibraryLoaded() { keepLibraryLoaded_ = true; }

 private:
  TPluginModule(void* library, AEffect* effect) : library_(library), effect_(effect) {}

  void* library_;
  AEffect* effect_;
  bool keepLibraryLoaded_ = false;
};

// True when an X11 display is named (DISPLAY set and not empty): only then are editors asked for.
bool HasDisplay();

}  // namespace linkdesk::vsthost
