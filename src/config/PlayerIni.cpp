/*
 * Describes every player setting to a PropertyVisitor as a named reference to its field, and
 * builds a TPlayerIni with a random UID, a default archive path and two built-in DSP entries. The
 * three DescribeProperties methods chain, each calling its base first, so one visitor pass walks
 * the broadcast, then the player, then the TPlayerIni properties in a fixed order. Read and Save
 * hand the whole object to the TSharedConfigFile member. Enumerations are described through name
 * tables, and the track-list timeout is reached only through its getter and setter.
 */
#include "config/PlayerIni.h"

#include <algorithm>

#include "config/RandomDraw.h"
#include "util/SpecialFolders.h"

namespace linkdesk {
namespace {

// Each name sits at the index of the enumerator it spells, matching the enum declarations in
// order. Adding or reordering enumerators without changing these tables the same way would pair
// values with the wrong names.
constexpr std::string_view kCrossfadeCurveShapeNames[] = {"csLine", "csParabolaDown",
                                                          "csParabolaUp"};
constexpr std::string_view kNPVisModeNames[] = {"visNone", "visWave", "visSpectrum"};
constexpr std::string_view kNPVisSourceNames[] = {"vsAudioMix", "vsInput1", "vsInput2", "vsInput3"};
constexpr std::string_view kEmailServiceTypeNames[] = {"esQMK", "esSMTP"};
// The largest UID the constructor can draw; with 0 as the lower bound this gives the range 0 to
// 99999.
constexpr int32_t kMaxUID = 99999;

// Adds one integrated effect to the list in place, filling the item that Add returns with its type
// marker, kind and display name.
void AddBuiltIn(TDSPItemsC& list, TIntDSPKind kind, const char* name) {
  TDSPItemC& item = list.Add();
  item.T = dspIntegrated;
  item.IntDSPKind = kind;
  item.DispName = name;
}

}  // namespace

// Each call pairs the property's name with a reference to its field. The string is what identifies
// the property, so it must keep the file's spelling even if the member is renamed.
void TBroadcastSettings::DescribeProperties(PropertyVisitor& visitor) {
  visitor.Boolean("bEnableBroadcast", bEnableBroadcast);
  // BOutputs and CustomEncoders are collections, each described through a single Collection call
  // rather than field by field.
  visitor.Collection("BOutputs", BOutputs);
  visitor.String("sStreamTitle", sStreamTitle);
  visitor.String("sStreamUrl", sStreamUrl);
  visitor.String("sStreamGenre", sStreamGenre);
  visitor.String("sStreamDescription", sStreamDescription);
  visitor.String("sBroadcastICQ", sBroadcastICQ);
  visitor.String("sBroadcastAIM", sBroadcastAIM);
  visitor.String("sBroadcastIRC", sBroadcastIRC);
  visitor.String("StationLogo", StationLogo);
  visitor.Boolean("SendTrackArtwork", SendTrackArtwork);
  visitor.Boolean("PlayIntro", PlayIntro);
  visitor.String("IntroFile", IntroFile);
  visitor.Boolean("ReconnectImmediatelyFirstTime", ReconnectImmediatelyFirstTime);
  visitor.Integer("InternalServerBufferSizeMs", InternalServerBufferSizeMs);
  visitor.Integer("StatsCheckInterval", StatsCheckInterval);
  visitor.String("EncLame", EncLame);
  visitor.String("EncAacp", EncAacp);
  visitor.Collection("CustomEncoders", CustomEncoders);
}

void TPlayerSettings::DescribeProperties(PropertyVisitor& visitor) {
  // The base properties are described first, so the broadcast settings come before the player ones
  // in the single list.
  TBroadcastSettings::DescribeProperties(visitor);
  visitor.Integer("NetBuffer", NetBuffer);
  visitor.Integer("NetReadTimeout", NetReadTimeout);
  visitor.Integer("StreamRestartAttempts", StreamRestartAttempts);
  visitor.Integer("StreamRestartTimeoutMS", StreamRestartTimeoutMS);
  visitor.Integer("StreamStallTimeout", StreamStallTimeout);
  visitor.Boolean("DisableTitleSync", DisableTitleSync);
  visitor.Boolean("Preload", Preload);
  visitor.Integer("PreloadTime", PreloadTime);
  visitor.Boolean("PreloadNetworkOnly", PreloadNetworkOnly);
  visitor.Boolean("LimitMixToNextTrackIntro", LimitMixToNextTrackIntro);
  visitor.Integer("MusicAttForVT", MusicAttForVT);
  visitor.Integer("MusicAttForVTFade", MusicAttForVTFade);
  visitor.Integer("MusicAttForVTFadeIn", MusicAttForVTFadeIn);
  visitor.Integer("DefaultIntro", DefaultIntro);
  visitor.Integer("DefaultOutro", DefaultOutro);
  visitor.Integer("MusicAttForAutoIntro", MusicAttForAutoIntro);
  visitor.Integer("MusicAttForAutoIntoFade", MusicAttForAutoIntoFade);
  visitor.Integer("AutoIntroFadeIn", AutoIntroFadeIn);
  visitor.Integer("AutoIntroFadeOut", AutoIntroFadeOut);
  visitor.Integer("VTMargin", VTMargin);
  visitor.String("VTBed", VTBed);
  visitor.Integer("VTBedLevel", VTBedLevel);
  visitor.Boolean("VTIgnoreOutro", VTIgnoreOutro);
  visitor.Integer("VTBedFadeIn", VTBedFadeIn);
  visitor.Integer("VTBedFadeOut", VTBedFadeOut);
  // Threshold, ThresholdEnd and MicPrebuffer are doubles and go through the Double call; the other
  // numbers here are 32-bit integers.
  visitor.Double("Threshold", Threshold);
  visitor.Double("ThresholdEnd", ThresholdEnd);
  visitor.Integer("ReplayGainType", ReplayGainType);
  visitor.Integer("ReplayGainPreampRG", ReplayGainPreampRG);
  visitor.Integer("ReplayGainPreampNoRG", ReplayGainPreampNoRG);
  visitor.Boolean("VOExFileTypes", VOExFileTypes);
  visitor.Integer("VOMinTrackRating", VOMinTrackRating);
  visitor.Boolean("PrescanMP3", PrescanMP3);
  visitor.Integer("CountStartTimeFor", CountStartTimeFor);
  visitor.Boolean("ArtworkExport", ArtworkExport);
  visitor.Boolean("ArtworkExportRecent", ArtworkExportRecent);
  // This call and the UseEdgeBrowser one are the only two that pass a third value; each passes the
  // same value as its field's initializer (350 here, true there).
  visitor.Integer("ArtworkSize", ArtworkSize, 350);
  visitor.Boolean("SmoothSeek", SmoothSeek);
  // EnumRef exposes the enum field to the visitor, and the name table maps it to text, for example
  // csParabolaDown to "csParabolaDown" and back.
  visitor.Enumeration("CrossfadeCurve", EnumRef(CrossfadeCurve), kCrossfadeCurveShapeNames);
  visitor.Boolean("VolumeSliderMainOnly", VolumeSliderMainOnly);
  visitor.Boolean("RestartJingleOnButtonPress", RestartJingleOnButtonPress);
  visitor.String("StrStreamHideURL", StrStreamHideURL);
  visitor.Integer("PauseFadeOut", PauseFadeOut);
  visitor.Double("MicPrebuffer", MicPrebuffer);
  visitor.Boolean("AskOnExit", AskOnExit);
  visitor.Integer("ResampleQuality", ResampleQuality);
  visitor.String("VoiceTracksFolder", VoiceTracksFolder);
  visitor.String("TimeZoneS", TimeZoneS);
  visitor.Boolean("StoreScheduledTracks", StoreScheduledTracks);
  visitor.Boolean("StartMinimized", StartMinimized);
  visitor.Integer("StartupDelay", StartupDelay);
  visitor.Boolean("EventDirFromFilename", EventDirFromFilename);
  visitor.Boolean("DoNotActionWhenStoppedLegacy", DoNotActionWhenStoppedLegacy);
  visitor.String("UserTrayText", UserTrayText);
  visitor.Boolean("DeleteEventShowName", DeleteEventShowName);
  visitor.Integer("ReportAPITimeout", ReportAPITimeout);
  visitor.Integer("SearchDelay", SearchDelay);
  visitor.Integer("SearchMaxResults", SearchMaxResults);
  visitor.Boolean("ProcessJingles", ProcessJingles);
  visitor.Boolean("ProcessOverlayEvents", ProcessOverlayEvents);
  visitor.Boolean("NotifyFilterEncoderErrors", NotifyFilterEncoderErrors);
  visitor.Boolean("VideoLog", VideoLog);
  visitor.Boolean("AdditionalZoneOnTaskbar", AdditionalZoneOnTaskbar);
  visitor.Boolean("AdditionalZoneAlwaysOnTop", AdditionalZoneAlwaysOnTop);
  visitor.Boolean("UseEdgeBrowser", UseEdgeBrowser, true);
  visitor.Boolean("BroadcastOnConfirm", BroadcastOnConfirm);
  visitor.Boolean("BroadcastOffConfirm", BroadcastOffConfirm);
  visitor.Boolean("KeepBroadcastStateOnRestart", KeepBroadcastStateOnRestart);
  visitor.Boolean("MarkPlayedFiles", MarkPlayedFiles);
  visitor.Boolean("PlaybackDebugLog", PlaybackDebugLog);
  visitor.Boolean("SweeperDebugLog", SweeperDebugLog);
  visitor.Boolean("UseExplorerTree", UseExplorerTree);
}

// The UID is drawn at random from 0 to kMaxUID. SAPath is appended to dataFolder without an added
// separator, so dataFolder must already end in one; with "/data/" and "/" as the delimiter it
// becomes "/data/Stream Archive/%y%m%d_%t".
TPlayerIni::TPlayerIni(const std::string& dataFolder)
    : UID(RandomInRange(0, kMaxUID)),
      SAPath(dataFolder + "Stream Archive" + PathDelimiter() + "%y%m%d_%t") {
  // Only DSPList starts with built-in effects, Equalizer first and then Compressor; MicDSPList
  // starts empty.
  AddBuiltIn(DSPList, dspEqualizer, "Equalizer");
  AddBuiltIn(DSPList, dspCompressor, "Compressor");
}

// Loading is done entirely by FFile, which fills this object's described properties from the file
// in dataFolder.
void TPlayerIni::Read(const std::string& dataFolder) { FFile.Read(*this, dataFolder); }

// Saving goes the same way: FFile writes from this object, and the folder is passed with each call
// rather than stored.
void TPlayerIni::Save(const std::string& dataFolder) { FFile.Save(*this, dataFolder); }

// The value is clamped: -1 becomes 750, 45000 becomes 30000, and 0 through 30000 are kept as
// given.
void TPlayerIni::SetTrackListSelectTimeout(int32_t value) {
  if (value < 0) {
    TrackListSelectTimeout_ = 750;
  } else {
    TrackListSelectTimeout_ = std::min(value, 30000);
  }
}

void TPlayerIni::DescribeProperties(PropertyVisitor& visitor) {
  // Calls the base first so that the TPlayerIni properties follow every inherited one in the list.
  TPlayerSettings::DescribeProperties(visitor);
  visitor.Boolean("AutostartCommandsEnabled", AutostartCommandsEnabled);
  // AutostartCommands and ArtistSeparator are lists of strings and use the StringList call.
  visitor.StringList("AutostartCommands", AutostartCommands);
  visitor.Boolean("RelayWaitSongToFinish", RelayWaitSongToFinish);
  visitor.Integer("RelayMaxWaitSong", RelayMaxWaitSong);
  visitor.String("RelayTitleFormat", RelayTitleFormat);
  visitor.Integer("RelayPlaylistFadeout", RelayPlaylistFadeout);
  visitor.Integer("RelayPlaylistFadeIn", RelayPlaylistFadeIn);
  visitor.Boolean("RelayNextSongOnEnd", RelayNextSongOnEnd);
  visitor.Integer("RelayFadeIn", RelayFadeIn);
  visitor.Integer("RelayFadeOut", RelayFadeOut);
  visitor.Integer("RelayVolumeOnOverlayEventOverride", RelayVolumeOnOverlayEventOverride);
  visitor.Double("RelaySilenceThreshold", RelaySilenceThreshold);
  visitor.Integer("RelaySilenceDuration", RelaySilenceDuration);
  visitor.Boolean("RelayStreamCheckSilence", RelayStreamCheckSilence);
  visitor.Integer("RelayPlaylistVolume", RelayPlaylistVolume);
  visitor.Boolean("DragNDropSort", DragNDropSort);
  // The timeout has no public field. A PropRef built from getter and setter lambdas lets the
  // visitor read it through GetTrackListSelectTimeout and store it through
  // SetTrackListSelectTimeout, so a stored value passes the clamp. The lambdas capture this, so
  // the PropRef must not outlive the object.
  visitor.Integer("TrackListSelectTimeout",
                  PropRef<int32_t>([this] { return GetTrackListSelectTimeout(); },
                                   [this](const int32_t& v) { SetTrackListSelectTimeout(v); }));
  visitor.Boolean("GetFileDeleteToRecycleBin", GetFileDeleteToRecycleBin);
  visitor.Boolean("MutePlaybackOnPrelisten", MutePlaybackOnPrelisten);
  visitor.Boolean("MuteMonitorOnPrelisten", MuteMonitorOnPrelisten);
  visitor.Boolean("MutePlaybackOnPrelistenSecondary", MutePlaybackOnPrelistenSecondary);
  visitor.Boolean("OpenPlaylistChangeTabFilename", OpenPlaylistChangeTabFilename);
  visitor.Boolean("DoNotSendEmptyTitleWhenStopped", DoNotSendEmptyTitleWhenStopped);
  visitor.Boolean("SmoothLevelGraph", SmoothLevelGraph);
  visitor.Boolean("ConfirmPlaylistDeleteAll", ConfirmPlaylistDeleteAll);
  visitor.Boolean("SearchAlwaysVisible", SearchAlwaysVisible);
  visitor.Boolean("ShowNowplayingInTitle", ShowNowplayingInTitle);
  visitor.Boolean("DoNotRepeatArtist", DoNotRepeatArtist);
  visitor.Integer("DoNotRepeatArtistTime", DoNotRepeatArtistTime);
  visitor.Boolean("DoNotRepeatTrack", DoNotRepeatTrack);
  visitor.Integer("DoNotRepeatTrackTime", DoNotRepeatTrackTime);
  visitor.Boolean("DoNotRepeatAlbum", DoNotRepeatAlbum);
  visitor.Integer("DoNotRepeatAlbumTime", DoNotRepeatAlbumTime);
  visitor.Boolean("DoNotRepeatTrackTitle", DoNotRepeatTrackTitle);
  visitor.Integer("DoNotRepeatTrackTitleTime", DoNotRepeatTrackTitleTime);
  visitor.Boolean("SeparateArtists", SeparateArtists);
  visitor.StringList("ArtistSeparator", ArtistSeparator);
  visitor.Boolean("TrackListCheckLastPlayed", TrackListCheckLastPlayed);
  visitor.Boolean("TrackListSelectTrackOnTrackInfo", TrackListSelectTrackOnTrackInfo);
  visitor.Boolean("SwDoNotRepeatArtist", SwDoNotRepeatArtist);
  visitor.Integer("SwDoNotRepeatArtistTime", SwDoNotRepeatArtistTime);
  visitor.Boolean("SwDoNotRepeatTrack", SwDoNotRepeatTrack);
  visitor.Integer("SwDoNotRepeatTrackTime", SwDoNotRepeatTrackTime);
  visitor.Integer("BroadcastSource", BroadcastSource);
  visitor.Boolean("ShowOnAir", ShowOnAir);
  visitor.Boolean("StartPlaybackOnConnect", StartPlaybackOnConnect);
  visitor.Integer("BroadcastTitleUpdateType", BroadcastTitleUpdateType);
  visitor.Integer("BroadcastTitleUpdatePeriod", BroadcastTitleUpdatePeriod);
  visitor.String("BroadcastTitleFormat", BroadcastTitleFormat);
  visitor.Boolean("MakeReport", MakeReport);
  visitor.String("sReportFolder", sReportFolder);
  visitor.Boolean("bEnableExport", bEnableExport);
  visitor.Integer("iExportFormat", iExportFormat);
  visitor.Integer("ExportFormat", ExportFormat);
  visitor.Integer("ExportEncoding", ExportEncoding);
  visitor.String("XMLExportFileName", XMLExportFileName);
  visitor.String("ArtworkExportFileName", ArtworkExportFileName);
  visitor.String("ArtworkExportFileNameNext", ArtworkExportFileNameNext);
  visitor.String("ArtworkExportFileNameRecent", ArtworkExportFileNameRecent);
  visitor.Boolean("IncludeNextTrack", IncludeNextTrack);
  visitor.Boolean("ShowTrackNumberInReport", ShowTrackNumberInReport);
  visitor.Boolean("StoreTrackInfoInReport", StoreTrackInfoInReport);
  visitor.Boolean("NetworkStreamTitlesInReport", NetworkStreamTitlesInReport);
  visitor.Boolean("bShowVideoWindow", bShowVideoWindow);
  visitor.Boolean("bVideoGoFullscreen", bVideoGoFullscreen);
  visitor.Integer("iVideoMonitorNum", iVideoMonitorNum);
  visitor.Boolean("bVideoWindowAlwaysTop", bVideoWindowAlwaysTop);
  visitor.Boolean("HideVideoWindowOnAudioTrack", HideVideoWindowOnAudioTrack);
  visitor.Boolean("VideoShowImageNoVideo", VideoShowImageNoVideo);
  visitor.String("VideoShowImageNoVideoPath", VideoShowImageNoVideoPath);
  // Described like any other integer, so a UID read from the file replaces the one the constructor
  // drew.
  visitor.Integer("UID", UID);
  visitor.Boolean("bFTPOn", bFTPOn);
  visitor.String("sFTPServer", sFTPServer);
  visitor.String("sFTPUser", sFTPUser);
  visitor.String("sFTPPassword", sFTPPassword);
  visitor.Integer("iFTPPort", iFTPPort);
  visitor.Boolean("bFTPPasv", bFTPPasv);
  visitor.String("sFTPDir", sFTPDir);
  visitor.Integer("FTPUseTLS", FTPUseTLS);
  visitor.Boolean("StreamArchiveOn", StreamArchiveOn);
  visitor.Boolean("SAKeepState", SAKeepState);
  visitor.Boolean("StreamArchiveMicOnly", StreamArchiveMicOnly);
  visitor.Boolean("StreamArchiveNoDSP", StreamArchiveNoDSP);
  visitor.Integer("SASampleRate", SASampleRate);
  visitor.String("SAEncoderCmdLine", SAEncoderCmdLine);
  // The constructor's data-folder path is only the starting value; a value held in the file takes
  // its place on reading.
  visitor.String("SAPath", SAPath);
  visitor.Boolean("SASplitOn", SASplitOn);
  visitor.Integer("SASplitInterval", SASplitInterval);
  visitor.Integer("SASource", SASource);
  visitor.Boolean("SACreateCue", SACreateCue);
  visitor.Boolean("SACueFileUseCastTitle", SACueFileUseCastTitle);
  // HTTPReq, RemoteUsers and both DSP lists are collections, each described through one Collection
  // call.
  visitor.Collection("HTTPReq", HTTPReq);
  visitor.String("HTTPRequestUserAgent", HTTPRequestUserAgent);
  visitor.Boolean("HTTPReqForRelay", HTTPReqForRelay);
  visitor.Boolean("bHTTPOn", bHTTPOn);
  visitor.String("sHTTPURL", sHTTPURL);
  visitor.Integer("HttpEncoding", HttpEncoding);
  visitor.Integer("GenerationTimeout", GenerationTimeout);
  visitor.Integer("ProfileAutosave", ProfileAutosave);
  visitor.Boolean("UseLPF", UseLPF);
  visitor.Integer("LPFCutOffFreq", LPFCutOffFreq);
  visitor.Boolean("UseHPF", UseHPF);
  visitor.Integer("HPFCutOffFreq", HPFCutOffFreq);
  visitor.Enumeration("NowPlayingVis", EnumRef(NowPlayingVis), kNPVisModeNames);
  visitor.Enumeration("VisSource", EnumRef(VisSource), kNPVisSourceNames);
  visitor.Integer("DTMFSource", DTMFSource);
  visitor.String("DTMFUrl", DTMFUrl);
  visitor.Integer("DTMFPeriod", DTMFPeriod);
  visitor.Integer("DTMFPeriodAfter", DTMFPeriodAfter);
  visitor.Double("DTMFThreshold", DTMFThreshold);
  visitor.Double("DTMFDelay", DTMFDelay);
  visitor.Integer("DTMFChannelMode", DTMFChannelMode);
  visitor.Boolean("DTMFSkipExitFT", DTMFSkipExitFT);
  visitor.String("DTMFSkipExitFTSelected", DTMFSkipExitFTSelected);
  // DSPList and MicDSPList hold the same item type; only DSPList starts with the constructor's two
  // built-in items.
  visitor.Collection("DSPList", DSPList);
  visitor.Collection("MicDSPList", MicDSPList);
  visitor.Boolean("RemoteEnable", RemoteEnable);
  visitor.Integer("RemotePort", RemotePort);
  visitor.String("RemotePassword", RemotePassword);
  visitor.Boolean("RemoteLocalhostOnly", RemoteLocalhostOnly);
  visitor.Collection("RemoteUsers", RemoteUsers);
  // Stored by name through kEmailServiceTypeNames, for example esSMTP as "esSMTP".
  visitor.Enumeration("EmailService", EnumRef(EmailService), kEmailServiceTypeNames);
  visitor.String("EmailHost", EmailHost);
  visitor.String("EmailUser", EmailUser);
  visitor.String("EmailPassword", EmailPassword);
  visitor.Integer("EmailPort", EmailPort);
  visitor.Boolean("EmailUseTLS", EmailUseTLS);
  visitor.String("EmailSubject", EmailSubject);
  visitor.String("EmailFrom", EmailFrom);
  visitor.String("EmailServiceKey", EmailServiceKey);
  visitor.String("StrTimeAnnouncement", StrTimeAnnouncement);
  visitor.String("StrPlaylist", StrPlaylist);
  visitor.String("StrTrackList", StrTrackList);
  visitor.String("StrNowPlayingEmpty", StrNowPlayingEmpty);
  visitor.String("StrTeaser", StrTeaser);
  visitor.Integer("VOFadeIn", VOFadeIn);
  visitor.Integer("VOMix", VOMix);
  visitor.Integer("VOFadeOut", VOFadeOut);
  visitor.Integer("VOExcludeShort", VOExcludeShort);
  visitor.Integer("VOExcludeLong", VOExcludeLong);
  visitor.Integer("MaxHookDuration", MaxHookDuration);
  visitor.Integer("TeaserMaxFindTrackAttempts", TeaserMaxFindTrackAttempts);
  visitor.Boolean("AutoIntroSkipWhenCustomCrossfade", AutoIntroSkipWhenCustomCrossfade);
  visitor.Integer("SweeperDelta", SweeperDelta);
  visitor.Integer("SweeperMinTime", SweeperMinTime);
  visitor.Boolean("TeaserLog", TeaserLog);
  visitor.Integer("WeatherDataSource", WeatherDataSource);
  visitor.String("OpenWeatherMapApiKey", OpenWeatherMapApiKey);
  visitor.String("AccuWeatherApiKey", AccuWeatherApiKey);
  // This is the last property, so it closes the visitor pass over all three classes.
  visitor.Integer("WeatherValidPeriod", WeatherValidPeriod);
}

}  // namespace linkdesk
