// A VST 2 plug-in file whose entry point ends the process that loads it with SIGKILL, as the
// kernel's memory killer or a user would from outside.

#include <csignal>

#include "vsthost/VstInterface.h"

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
  std::raise(SIGKILL);
  return nullptr;
}
