// A VST 2 plug-in file whose entry point crashes the process that loads it.

#include <csignal>

#include "vsthost/VstInterface.h"

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
  std::raise(SIGSEGV);
  return nullptr;
}
