#pragma once
// The process-wide shared configuration: the program and data folders and the two configuration
// objects shared with the station's programs. InitSharedConfig runs once at start-up, before the
// connection settings and the main window exist; DoneSharedConfig once at the end. In between
// the values never change (the objects' contents do).
//
// Main thread only: start-up, shut-down and every use of the objects.

#include <memory>
#include <string>

#include "config/DataFolders.h"
#include "config/PlayerIni.h"
#include "config/SystemIni.h"

namespace linkdesk {

extern std::string ProgramFolder;  // ends in "/"
extern std::string DataFolder;     // ends in "/"; empty for the "outflow" executable
extern std::unique_ptr<TPlayerIni> PlayerIni;
extern std::unique_ptr<TSystemIni> SystemIni;

// Fixes the folders for the running executable, creates and reads PlayerIni,
// then SystemIni, and hands SystemIni's user agent to the audio layer.
void InitSharedConfig();
// The same for the executable at executablePath with the given special folders.
void InitSharedConfigFor(const std::string& executablePath,
                         const SpecialFolderSource& specialFolder);
// Frees both objects and clears the folders and the user agent; saves nothing.
void DoneSharedConfig();

// ResolveDataPathIn(DataFolder, path).
std::string ResolveDataPath(const std::string& path);
// The voice-track folder of PlayerIni, resolved; without a trailing separator.
std::string GetVoiceTracksFolder();

}  // namespace linkdesk
