/*
 * Keeps the start-up values from InitPlugins in process-wide variables that the accessors hand
 * back. InitPlugins must run first, but only the configuration accessor checks this; the others
 * return empty strings, 0 or an empty function before it.
 */
#include "effects/plugins/PluginSetup.h"

#include <stdexcept>
#include <utility>

namespace linkdesk {
namespace {

// Not owned; null until InitPlugins, which PluginsSystemIni relies on.
TSystemIni* SystemConfiguration = nullptr;
std::string DataFolderOfPresets;
std::string PluginsFolder;
uintptr_t MainWindow = 0;
TCaptionsProc CaptionsProc;

}  // namespace

void InitPlugins(TSystemIni& systemIni, const std::string& dataFolder,
                 const std::string& pluginsFolder, uintptr_t mainWindow,
                 TCaptionsProc captionsProc) {
  SystemConfiguration = &systemIni;
  DataFolderOfPresets = dataFolder;
  PluginsFolder = pluginsFolder;
  MainWindow = mainWindow;
  CaptionsProc = std::move(captionsProc);
}

TSystemIni& PluginsSystemIni() {
  if (SystemConfiguration == nullptr) {
    throw std::logic_error("the effects subsystem is used before InitPlugins");
  }
  return *SystemConfiguration;
}

const std::string& PluginsDataFolder() { return DataFolderOfPresets; }

const std::string& GetPluginsFolder() { return PluginsFolder; }

uintptr_t PluginsMainWindow() { return MainWindow; }

const TCaptionsProc& PluginsCaptionsProc() { return CaptionsProc; }

}  // namespace linkdesk
