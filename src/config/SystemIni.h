#pragma once
// The system configuration shared with the station's programs, stored in system.ini in the data
// folder. Linkdesk changes the microphone, the plug-in switches and folders and the equaliser
// layout; every other property is carried through unchanged for the other programs.
//
// Used from the main thread only; no lock.

#include <cstdint>
#include <string>
#include <vector>

#include "config/SharedConfigFile.h"
#include "config/SoundDevices.h"
#include "settings/Persistent.h"

namespace linkdesk {

enum TAddInfoStorageType : int32_t { aiNotSet, aiAPE, aiSQLite, aiMySQL, aiFile, aiFileSubdir };

class TEQBandsBand : public TCollectionItem {
 public:
  int32_t CenterFreq = 0;  // Hz

  std::string_view ClassName() const override { return "TEQBandsBand"; }
  void DescribeProperties(PropertyVisitor& visitor) override;
};

class TEQBands : public TOwnedCollection<TEQBandsBand> {};

class TSystemIniBase : public TComponent {
 public:
  // programFilesFolder: the shell's Program Files folder with a trailing "/", or "" when unknown;
  // the default VST folder is its "vst/" subfolder (none when unknown).
  explicit TSystemIniBase(const std::string& programFilesFolder);

  bool AllowWinampPlugins = false;
  bool AllowVstPlugins = false;
  std::vector<std::string> VSTFolder;
  std::string VSTSkipSettings;
  int32_t BandsNum = 10;
  TEQBands EQBands;
  float Bandwidth = 2.5f;
  int32_t EQRange = 10;

  std::string_view ClassName() const override { return "TSystemIniBase"; }
  void DescribeProperties(PropertyVisitor& visitor) override;
};

class TSystemIni : public TSystemIniBase {
 public:
  // programFolder (trailing "/") holds setup.ini and the "Lang" folder that LangDir chooses from.
  TSystemIni(std::string programFolder, const std::string& programFilesFolder);

  // Loads dataFolder + "system.ini", restored from its backup when it does not read (see
  // TSharedConfigFile), then makes sure there are at least seven outputs and four inputs.
  void Read(const std::string& dataFolder);
  // Writes the properties changed since the last read or write into dataFolder + "system.ini"
  // as it is now, and refreshes its backup (see TSharedConfigFile); a failure is shown in a
  // message box.
  void Save(const std::string& dataFolder);

  // The language folder's name below the program folder's "Lang" folder. The first read after a
  // fresh configuration ("/") chooses the installer's language from setup.ini when its folder
  // exists, else "En", and keeps the choice.
  std::string GetLangDir();
  void SetLangDir(const std::string& value) { LangDir_ = value; }
  // The stored priority, but never more than 2.
  int32_t GetPriority() const;
  void SetPriority(int32_t value) { Priority_ = value; }

  bool Lg = false;
  TOutputDevicesList OutputDevice;
  int32_t MixerFreq = 48000;
  bool ProduceSilence = false;
  bool DisableMFCodecs = true;
  bool DeviceStallCheck = false;
  int32_t InputWasapiBufSize = 20;
  int32_t InputAsioBufSize = 0;
  TInputDevicesList Inputs;
  bool SeparateMicAndMusicDSP = true;
  int32_t MicMusicVol = -15;
  int32_t MicMusicFade = 400;
  int32_t MicMusicFadeOut = 400;
  int32_t MicPreamp = 0;
  bool MicLocalMute = false;
  bool MicSidechain = false;
  double MicSidechainThreshold = -10.0;
  int32_t MicSidechainAttack = 50;
  int32_t MicSidechainRelease = 300;
  int32_t MicSidechainFadeIn = 50;
  int32_t MicSidechainFadeOut = 75;
  bool MicUseBed = false;
  std::string MicBedFN;
  bool MicBedWhenNoMusicOnly = true;
  int32_t MicBedLevel = 0;
  int32_t MicBedFadeIn = 400;
  int32_t MicBedFadeOut = 200;
  bool RequireLogin = false;
  bool DisableVisThread = false;
  bool FirstRun = true;
  std::string InetStreamProxy;
  std::string BroadcastProxy;
  std::string Settings;
  bool ScreenReaderMode = false;
  bool ScreenReaderVSTTextUI = false;
  bool DisableScreensaver = true;
  std::string StreamUserAgent = "Airvox";
  TAddInfoStorageType AdditionalInfoStorage = aiSQLite;
  std::string MySqlHost;
  std::string MySqlUser;
  std::string MySqlPass;
  std::string MySqlDatabase = "airvox";
  bool SQLitePathDedicated = false;
  bool IsWatchdog = false;
  std::string MultipleArtistSeparator = ", ";
  bool SQLiteIgnoreAccents = false;
  bool EnableVideo = true;
  bool DisableTags = false;
  int32_t ValidationMinSilenceAmt = 5;
  bool TagEditKeepModifiedTime = false;
  bool SkipCacheValidation = false;
  bool TagReadHelper = false;
  uint32_t AnsiCodePage = 0;
  bool UseAPEv2TagForFlac = false;
  bool ReadCoverArtFromFolder = false;
  int32_t NormalizeType = 0;
  bool NormalizePreventClipping = false;
  bool PlaylistGeneratorPriorityLog = false;

  std::string_view ClassName() const override { return "TSystemIni"; }
  void DescribeProperties(PropertyVisitor& visitor) override;

 private:
  void AddMissingDevices();

  std::string programFolder_;
  int32_t Priority_ = 2;
  std::string LangDir_ = "/";  // "/": not chosen yet
  TSharedConfigFile FFile{"system.ini"};
};

}  // namespace linkdesk
