#pragma once
// The values the main window hands to the effects subsystem once at start-up, before any effects
// window exists: the system configuration (plug-in switches and folders, skip list, equaliser
// layout), the data folder (presets), the Winamp DSP plug-in folder, the main window's handle
// (for the Winamp DSP library) and the caption translation routine of the effects dialogs.
//
// Thread: UI thread only; process-wide and unsynchronised. The system configuration is not owned
// and must outlive every use of the effects subsystem.

#include <cstdint>
#include <functional>
#include <string>

namespace linkdesk {

class TSystemIni;

// Translates the captions of a window (a widget of the GUI layer) from the language file's
// section; frames is always 0 in this program.
using TCaptionsProc = std::function<void(void* window, const std::string& section, int frames)>;

void InitPlugins(TSystemIni& systemIni, const std::string& dataFolder,
                 const std::string& pluginsFolder, uintptr_t mainWindow,
                 TCaptionsProc captionsProc);

// The system configuration given to InitPlugins. Throws std::logic_error before InitPlugins.
TSystemIni& PluginsSystemIni();
// The data folder given to InitPlugins (trailing "/").
const std::string& PluginsDataFolder();
// The Winamp DSP plug-in folder given to InitPlugins (trailing "/").
const std::string& GetPluginsFolder();
uintptr_t PluginsMainWindow();
const TCaptionsProc& PluginsCaptionsProc();

}  // namespace linkdesk
