#include "config/SharedConfig.h"

#include "audio/AudioLibrary.h"
#include "settings/FileIo.h"
#include "util/SpecialFolders.h"
#include "util/text/SystemCodePageText.h"

namespace linkdesk {

std::string ProgramFolder;
std::string DataFolder;
std::unique_ptr<TPlayerIni> PlayerIni;
std::unique_ptr<TSystemIni> SystemIni;

namespace {

// The audio layer keeps a pointer to this text until the option is set again.
std::string UserAgent;

}  // namespace

void InitSharedConfig() { InitSharedConfigFor(ExecutablePath(), GetSpecialFolder); }

void InitSharedConfigFor(const std::string& executablePath,
                         const SpecialFolderSource& specialFolder) {
  TConfigFolders folders = ChooseConfigFolders(executablePath, specialFolder);
  ProgramFolder = std::move(folders.ProgramFolder);
  DataFolder = std::move(folders.DataFolder);
  if (!DataFolder.empty()) RemoveStaleTemporaries(DataFolder);

  PlayerIni = std::make_unique<TPlayerIni>(DataFolder);
  PlayerIni->Read(DataFolder);
  SystemIni = std::make_unique<TSystemIni>(ProgramFolder, specialFolder(CSIDL_PROGRAM_FILES));
  SystemIni->Read(DataFolder);

  UserAgent = ToSystemCodePage(SystemIni->StreamUserAgent);
  BASS_SetConfigPtr(kAudioOptionUserAgent, UserAgent.c_str());
}

void DoneSharedConfig() {
  // The library must not keep a pointer to the text that is about to go.
  BASS_SetConfigPtr(kAudioOptionUserAgent, nullptr);
  UserAgent.clear();
  SystemIni.reset();
  PlayerIni.reset();
  ProgramFolder.clear();
  DataFolder.clear();
}

std::string ResolveDataPath(const std::string& path) { return ResolveDataPathIn(DataFolder, path); }

std::string GetVoiceTracksFolder() { return ResolveDataPath(PlayerIni->VoiceTracksFolder); }

}  // namespace linkdesk
