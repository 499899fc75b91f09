// A VST 2 plug-in file whose entry point never returns.

#include <unistd.h>

#include "vsthost/VstInterface.h"

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
  for (;;) pause();
}
