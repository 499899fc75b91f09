/*
 * Declares the player settings as three classes stacked by inheritance: TBroadcastSettings derives
 * from TComponent, TPlayerSettings extends it, and TPlayerIni adds the rest. Each field is a
 * public member whose initializer is its value until a read replaces it. Each class reports its
 * own ClassName and describes its fields through DescribeProperties. TPlayerIni also holds the
 * clamped track-list timeout behind a getter and setter, and the TSharedConfigFile that its Read
 * and Save use.
 */
#pragma once
// The player configuration shared with the station's programs, stored in player.ini in the data
// folder. Linkdesk uses MicDSPList (the microphone effects chain) and VoiceTracksFolder; every
// other property is carried through unchanged for the other programs.
//
// The published properties of the three classes form one list in the file, base class first;
// where one class ends and the next begins does not show in the file.
//
// Used from the main thread only; no lock.

#include <cstdint>
#include <string>
#include <vector>

#include "config/PlayerItems.h"
#include "config/SharedConfigFile.h"
#include "effects/chain/DSPItem.h"
#include "settings/Persistent.h"

namespace linkdesk {

// These four enums have a 32-bit underlying type. Their enumerators are described by name, so
// their order must match the name tables used by DescribeProperties.
enum TCrossfadeCurveShape : int32_t { csLine, csParabolaDown, csParabolaUp };
enum TNPVisMode : int32_t { visNone, visWave, visSpectrum };
enum TNPVisSource : int32_t { vsAudioMix, vsInput1, vsInput2, vsInput3 };
enum TEmailServiceType : int32_t { esQMK, esSMTP };

// Streaming to servers: outputs, encoders and stream metadata.
class TBroadcastSettings : public TComponent {
 public:
  bool bEnableBroadcast = false;
  TBroadcastOutputs BOutputs;
  std::string sStreamTitle = "Airvox Stream";
  std::string sStreamUrl = "http://www.example.com";
  std::string sStreamGenre = "Other";
  std::string sStreamDescription;
  std::string sBroadcastICQ;
  std::string sBroadcastAIM;
  std::string sBroadcastIRC;
  std::string StationLogo;
  bool SendTrackArtwork = false;
  bool PlayIntro = false;
  std::string IntroFile;
  bool ReconnectImmediatelyFirstTime = true;
  int32_t InternalServerBufferSizeMs = 2000;
  int32_t StatsCheckInterval = 10000;
  std::string EncLame = "--cbr --flush -h";
  std::string EncAacp = "--he";
  TCustomEncoders CustomEncoders;

  // Each of the three classes returns its own name here, so the override must be updated if a
  // class is renamed.
  std::string_view ClassName() const override { return "TBroadcastSettings"; }
  // Describes only this class's fields; the derived classes call it first and then add their own.
  void DescribeProperties(PropertyVisitor& visitor) override;
};

// Playback, mixing and voice-track settings.
class TPlayerSettings : public TBroadcastSettings {
 public:
  int32_t NetBuffer = 5000;
  int32_t NetReadTimeout = 10000;
  int32_t StreamRestartAttempts = 2;
  int32_t StreamRestartTimeoutMS = 2500;
  int32_t StreamStallTimeout = 10000;
  bool DisableTitleSync = false;
  bool Preload = true;
  int32_t PreloadTime = 5000;
  bool PreloadNetworkOnly = false;
  bool LimitMixToNextTrackIntro = false;
  int32_t MusicAttForVT = -4;
  int32_t MusicAttForVTFade = 600;
  int32_t MusicAttForVTFadeIn = 600;
  int32_t DefaultIntro = 0;
  int32_t DefaultOutro = 0;
  int32_t MusicAttForAutoIntro = -6;
  int32_t MusicAttForAutoIntoFade = 600;
  int32_t AutoIntroFadeIn = 150;
  int32_t AutoIntroFadeOut = 200;
  int32_t VTMargin = 0;
  std::string VTBed;
  int32_t VTBedLevel = -10;
  bool VTIgnoreOutro = false;
  int32_t VTBedFadeIn = 1000;
  int32_t VTBedFadeOut = 1000;
  double Threshold = 0.0177827941;
  double ThresholdEnd = 0.0070794578438;
  int32_t ReplayGainType = 1;
  int32_t ReplayGainPreampRG = 6;
  int32_t ReplayGainPreampNoRG = 0;
  bool VOExFileTypes = true;
  int32_t VOMinTrackRating = 0;
  bool PrescanMP3 = false;
  int32_t CountStartTimeFor = 450;
  bool ArtworkExport = true;
  bool ArtworkExportRecent = false;
  int32_t ArtworkSize = 350;
  bool SmoothSeek = true;
  // The default is the second shape of TCrossfadeCurveShape, which is stored in the file as the
  // text "csParabolaDown".
  TCrossfadeCurveShape CrossfadeCurve = csParabolaDown;
  bool VolumeSliderMainOnly = false;
  bool RestartJingleOnButtonPress = false;
  std::string StrStreamHideURL = "Network Stream";
  int32_t PauseFadeOut = 150;
  double MicPrebuffer = 0.09;
  bool AskOnExit = true;
  int32_t ResampleQuality = 2;
  // Folder of recorded voice tracks; a value with one leading "\" is relative to the data folder.
  std::string VoiceTracksFolder = "\\VoiceTracks\\";
  std::string TimeZoneS = "0";
  bool StoreScheduledTracks = true;
  bool StartMinimized = false;
  int32_t StartupDelay = 0;
  bool EventDirFromFilename = true;
  bool DoNotActionWhenStoppedLegacy = false;
  std::string UserTrayText;
  bool DeleteEventShowName = false;
  int32_t ReportAPITimeout = 30;
  int32_t SearchDelay = 300;
  int32_t SearchMaxResults = 1000;
  bool ProcessJingles = true;
  bool ProcessOverlayEvents = true;
  bool NotifyFilterEncoderErrors = true;
  bool VideoLog = false;
  bool AdditionalZoneOnTaskbar = true;
  bool AdditionalZoneAlwaysOnTop = false;
  bool UseEdgeBrowser = true;
  bool BroadcastOnConfirm = false;
  bool BroadcastOffConfirm = true;
  bool KeepBroadcastStateOnRestart = true;
  bool MarkPlayedFiles = true;
  bool PlaybackDebugLog = false;
  bool SweeperDebugLog = false;
  bool UseExplorerTree = false;

  // Overrides the base name so that a TPlayerSettings object reports its own class.
  std::string_view ClassName() const override { return "TPlayerSettings"; }
  // Calls TBroadcastSettings::DescribeProperties before its own fields.
  void DescribeProperties(PropertyVisitor& visitor) override;
};

// The complete settings object that is read from and saved to player.ini. It adds the remaining
// fields to TPlayerSettings and owns the file helper.
class TPlayerIni : public TPlayerSettings {
 public:
  // dataFolder (trailing "/") is where the stream archive goes by default. UID gets a fresh
  // random value from 0 to 99999.
  explicit TPlayerIni(const std::string& dataFolder);

  // Loads dataFolder + "player.ini", restored from its backup when it does not read (see
  // TSharedConfigFile). Reading again overwrites what the file holds.
  void Read(const std::string& dataFolder);
  // Writes the properties changed since the last read or write into dataFolder + "player.ini"
  // as it is now, and refreshes its backup (see TSharedConfigFile); a failure is shown in a
  // message box.
  void Save(const std::string& dataFolder);

  // The only read access to the timeout; DescribeProperties also reaches the value through this
  // getter.
  int32_t GetTrackListSelectTimeout() const { return TrackListSelectTimeout_; }
  // A negative value is set as 750, one above 30000 as 30000.
  void SetTrackListSelectTimeout(int32_t value);

  bool AutostartCommandsEnabled = false;
  std::vector<std::string> AutostartCommands;
  bool RelayWaitSongToFinish = false;
  int32_t RelayMaxWaitSong = 180000;
  std::string RelayTitleFormat = "%relaytitle";
  int32_t RelayPlaylistFadeout = 1000;
  int32_t RelayPlaylistFadeIn = 1000;
  bool RelayNextSongOnEnd = false;
  int32_t RelayFadeIn = 400;
  int32_t RelayFadeOut = 400;
  int32_t RelayVolumeOnOverlayEventOverride = 0;
  double RelaySilenceThreshold = -65.0;
  int32_t RelaySilenceDuration = 5000;
  bool RelayStreamCheckSilence = false;
  int32_t RelayPlaylistVolume = 0;
  bool DragNDropSort = true;
  bool GetFileDeleteToRecycleBin = true;
  bool MutePlaybackOnPrelisten = false;
  bool MuteMonitorOnPrelisten = false;
  bool MutePlaybackOnPrelistenSecondary = false;
  bool OpenPlaylistChangeTabFilename = true;
  bool DoNotSendEmptyTitleWhenStopped = false;
  bool SmoothLevelGraph = false;
  bool ConfirmPlaylistDeleteAll = false;
  bool SearchAlwaysVisible = false;
  bool ShowNowplayingInTitle = false;
  bool DoNotRepeatArtist = false;
  int32_t DoNotRepeatArtistTime = 0;
  bool DoNotRepeatTrack = false;
  int32_t DoNotRepeatTrackTime = 0;
  bool DoNotRepeatAlbum = false;
  int32_t DoNotRepeatAlbumTime = 0;
  bool DoNotRepeatTrackTitle = false;
  int32_t DoNotRepeatTrackTitleTime = 0;
  bool SeparateArtists = false;
  // Ten separators by default, kept in this order and described as one string list.
  std::vector<std::string> ArtistSeparator = {"ft",  "ft.", "feat", "feat.", "vs",
                                              "vs.", "&",   "and",  "with",  ","};
  bool TrackListCheckLastPlayed = false;
  bool TrackListSelectTrackOnTrackInfo = true;
  bool SwDoNotRepeatArtist = false;
  int32_t SwDoNotRepeatArtistTime = 0;
  bool SwDoNotRepeatTrack = true;
  int32_t SwDoNotRepeatTrackTime = 360;
  int32_t BroadcastSource = 0;
  bool ShowOnAir = false;
  bool StartPlaybackOnConnect = false;
  int32_t BroadcastTitleUpdateType = 0;
  int32_t BroadcastTitleUpdatePeriod = 30;
  std::string BroadcastTitleFormat = "%artist - %title";
  bool MakeReport = true;
  std::string sReportFolder = "\\Report\\";
  bool bEnableExport = true;
  int32_t iExportFormat = 2;
  int32_t ExportFormat = 0;
  int32_t ExportEncoding = 0;
  std::string XMLExportFileName = "\\nowplaying.txt";
  std::string ArtworkExportFileName = "\\artwork.jpg";
  std::string ArtworkExportFileNameNext = "\\artwork_next.jpg";
  std::string ArtworkExportFileNameRecent = "\\Temp\\artwork_recent_%N.jpg";
  bool IncludeNextTrack = false;
  bool ShowTrackNumberInReport = false;
  bool StoreTrackInfoInReport = true;
  bool NetworkStreamTitlesInReport = false;
  bool bShowVideoWindow = true;
  bool bVideoGoFullscreen = false;
  int32_t iVideoMonitorNum = 0;
  bool bVideoWindowAlwaysTop = false;
  bool HideVideoWindowOnAudioTrack = false;
  bool VideoShowImageNoVideo = false;
  std::string VideoShowImageNoVideoPath;
  int32_t UID = 0;  // drawn at random by the constructor
  bool bFTPOn = false;
  std::string sFTPServer;
  std::string sFTPUser;
  std::string sFTPPassword;
  int32_t iFTPPort = 21;
  bool bFTPPasv = true;
  std::string sFTPDir;
  int32_t FTPUseTLS = 0;
  bool StreamArchiveOn = false;
  bool SAKeepState = true;
  bool StreamArchiveMicOnly = false;
  bool StreamArchiveNoDSP = false;
  int32_t SASampleRate = 44100;
  std::string SAEncoderCmdLine = "lame.exe -r -x -s %SR -b 160 -a -m s - ::s";
  std::string SAPath;  // the constructor puts it into the data folder
  bool SASplitOn = true;
  int32_t SASplitInterval = 60;
  int32_t SASource = 0;
  bool SACreateCue = true;
  bool SACueFileUseCastTitle = true;
  THTTPRequests HTTPReq;
  std::string HTTPRequestUserAgent =
      "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; Trident/5.0)";
  bool HTTPReqForRelay = false;
  bool bHTTPOn = false;
  std::string sHTTPURL;
  int32_t HttpEncoding = 0;
  int32_t GenerationTimeout = 1800;
  int32_t ProfileAutosave = 0;
  bool UseLPF = false;
  int32_t LPFCutOffFreq = 15000;
  bool UseHPF = false;
  int32_t HPFCutOffFreq = 0;
  TNPVisMode NowPlayingVis = visSpectrum;
  TNPVisSource VisSource = vsAudioMix;
  int32_t DTMFSource = 0;
  std::string DTMFUrl;
  int32_t DTMFPeriod = 5;
  int32_t DTMFPeriodAfter = 5;
  double DTMFThreshold = 0.05;
  double DTMFDelay = 0.0;
  int32_t DTMFChannelMode = 0;
  bool DTMFSkipExitFT = false;
  std::string DTMFSkipExitFTSelected;
  // The constructor appends the Equalizer and Compressor items to this list.
  TDSPItemsC DSPList;
  // Starts empty; this is the microphone chain that the header comment names as used.
  TDSPItemsC MicDSPList;
  bool RemoteEnable = false;
  int32_t RemotePort = 9000;
  std::string RemotePassword;
  bool RemoteLocalhostOnly = false;
  TRemoteUsers RemoteUsers;
  TEmailServiceType EmailService = esQMK;
  std::string EmailHost;
  std::string EmailUser;
  std::string EmailPassword;
  int32_t EmailPort = 25;
  bool EmailUseTLS = false;
  std::string EmailSubject = "Notification";
  std::string EmailFrom;
  std::string EmailServiceKey;
  std::string StrTimeAnnouncement = "(Time Announcement)";
  std::string StrPlaylist = "(Playlist)";
  std::string StrTrackList = "(TrackList)";
  std::string StrNowPlayingEmpty;
  std::string StrTeaser = "(Teaser)";
  int32_t VOFadeIn = 400;
  int32_t VOMix = 500;
  int32_t VOFadeOut = 300;
  int32_t VOExcludeShort = 50000;
  int32_t VOExcludeLong = 1200000;
  int32_t MaxHookDuration = 21000;
  int32_t TeaserMaxFindTrackAttempts = 120;
  bool AutoIntroSkipWhenCustomCrossfade = false;
  int32_t SweeperDelta = 30000;
  int32_t SweeperMinTime = 0;
  bool TeaserLog = false;
  int32_t WeatherDataSource = 1;
  std::string OpenWeatherMapApiKey;
  std::string AccuWeatherApiKey;
  int32_t WeatherValidPeriod = 12;

  // Reports "TPlayerIni", the last of the three ClassName overrides.
  std::string_view ClassName() const override { return "TPlayerIni"; }
  // Calls TPlayerSettings::DescribeProperties first, then describes the fields declared here.
  void DescribeProperties(PropertyVisitor& visitor) override;

 private:
  // The default of 3000 lies inside the 0 to 30000 range that the setter keeps. The field is
  // private so that every change goes through SetTrackListSelectTimeout.
  int32_t TrackListSelectTimeout_ = 3000;
  // Built with the file name only; Read and Save supply the folder on each call.
  TSharedConfigFile FFile{"player.ini"};
};

}  // namespace linkdesk
