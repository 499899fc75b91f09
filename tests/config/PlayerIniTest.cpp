/*
 * Tests TPlayerIni, the player configuration that describes its published properties to a visitor
 * and reads and writes player.ini in a data folder. The file is object text: an object header,
 * indented Name = value lines, collections in < item ... end >, and a closing end.
 * RecordProperties turns the description into name, type and default lines, which are compared
 * with kFreshPlayerIni or with another instance. Read errors and save failures appear as message
 * boxes, captured by MessageBoxRecorder, instead of exceptions.
 */
#include "config/PlayerIni.h"

#include <gtest/gtest.h>

#include <set>

#include "config/PropertyRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::MessageBoxRecorder;
using test::ReadFile;
using test::RecordProperties;
using test::TempDir;
using test::WriteFile;

// Every published property in file order with the default of a new configuration whose data
// folder is "/data/". UID is random.
const std::vector<std::string> kFreshPlayerIni = {
    "bEnableBroadcast: bool = False",
    "BOutputs: collection of 0",
    "sStreamTitle: string = 'Airvox Stream'",
    "sStreamUrl: string = 'http://www.example.com'",
    "sStreamGenre: string = 'Other'",
    "sStreamDescription: string = ''",
    "sBroadcastICQ: string = ''",
    "sBroadcastAIM: string = ''",
    "sBroadcastIRC: string = ''",
    "StationLogo: string = ''",
    "SendTrackArtwork: bool = False",
    "PlayIntro: bool = False",
    "IntroFile: string = ''",
    "ReconnectImmediatelyFirstTime: bool = True",
    "InternalServerBufferSizeMs: int = 2000",
    "StatsCheckInterval: int = 10000",
    "EncLame: string = '--cbr --flush -h'",
    "EncAacp: string = '--he'",
    "CustomEncoders: collection of 0",
    "NetBuffer: int = 5000",
    "NetReadTimeout: int = 10000",
    "StreamRestartAttempts: int = 2",
    "StreamRestartTimeoutMS: int = 2500",
    "StreamStallTimeout: int = 10000",
    "DisableTitleSync: bool = False",
    "Preload: bool = True",
    "PreloadTime: int = 5000",
    "PreloadNetworkOnly: bool = False",
    "LimitMixToNextTrackIntro: bool = False",
    "MusicAttForVT: int = -4",
    "MusicAttForVTFade: int = 600",
    "MusicAttForVTFadeIn: int = 600",
    "DefaultIntro: int = 0",
    "DefaultOutro: int = 0",
    "MusicAttForAutoIntro: int = -6",
    "MusicAttForAutoIntoFade: int = 600",
    "AutoIntroFadeIn: int = 150",
    "AutoIntroFadeOut: int = 200",
    "VTMargin: int = 0",
    "VTBed: string = ''",
    "VTBedLevel: int = -10",
    "VTIgnoreOutro: bool = False",
    "VTBedFadeIn: int = 1000",
    "VTBedFadeOut: int = 1000",
    "Threshold: double = 0.0177827941",
    "ThresholdEnd: double = 0.0070794578438",
    "ReplayGainType: int = 1",
    "ReplayGainPreampRG: int = 6",
    "ReplayGainPreampNoRG: int = 0",
    "VOExFileTypes: bool = True",
    "VOMinTrackRating: int = 0",
    "PrescanMP3: bool = False",
    "CountStartTimeFor: int = 450",
    "ArtworkExport: bool = True",
    "ArtworkExportRecent: bool = False",
    "ArtworkSize: int = 350 (stream default 350)",
    "SmoothSeek: bool = True",
    "CrossfadeCurve: enum = csParabolaDown of csLine|csParabolaDown|csParabolaUp",
    "VolumeSliderMainOnly: bool = False",
    "RestartJingleOnButtonPress: bool = False",
    "StrStreamHideURL: string = 'Network Stream'",
    "PauseFadeOut: int = 150",
    "MicPrebuffer: double = 0.09",
    "AskOnExit: bool = True",
    "ResampleQuality: int = 2",
    "VoiceTracksFolder: string = '\\VoiceTracks\\'",
    "TimeZoneS: string = '0'",
    "StoreScheduledTracks: bool = True",
    "StartMinimized: bool = False",
    "StartupDelay: int = 0",
    "EventDirFromFilename: bool = True",
    "DoNotActionWhenStoppedLegacy: bool = False",
    "UserTrayText: string = ''",
    "DeleteEventShowName: bool = False",
    "ReportAPITimeout: int = 30",
    "SearchDelay: int = 300",
    "SearchMaxResults: int = 1000",
    "ProcessJingles: bool = True",
    "ProcessOverlayEvents: bool = True",
    "NotifyFilterEncoderErrors: bool = True",
    "VideoLog: bool = False",
    "AdditionalZoneOnTaskbar: bool = True",
    "AdditionalZoneAlwaysOnTop: bool = False",
    "UseEdgeBrowser: bool = True (stream default True)",
    "BroadcastOnConfirm: bool = False",
    "BroadcastOffConfirm: bool = True",
    "KeepBroadcastStateOnRestart: bool = True",
    "MarkPlayedFiles: bool = True",
    "PlaybackDebugLog: bool = False",
    "SweeperDebugLog: bool = False",
    "UseExplorerTree: bool = False",
    "AutostartCommandsEnabled: bool = False",
    "AutostartCommands: strings = ()",
    "RelayWaitSongToFinish: bool = False",
    "RelayMaxWaitSong: int = 180000",
    "RelayTitleFormat: string = '%relaytitle'",
    "RelayPlaylistFadeout: int = 1000",
    "RelayPlaylistFadeIn: int = 1000",
    "RelayNextSongOnEnd: bool = False",
    "RelayFadeIn: int = 400",
    "RelayFadeOut: int = 400",
    "RelayVolumeOnOverlayEventOverride: int = 0",
    "RelaySilenceThreshold: double = -65",
    "RelaySilenceDuration: int = 5000",
    "RelayStreamCheckSilence: bool = False",
    "RelayPlaylistVolume: int = 0",
    "DragNDropSort: bool = True",
    "TrackListSelectTimeout: int = 3000",
    "GetFileDeleteToRecycleBin: bool = True",
    "MutePlaybackOnPrelisten: bool = False",
    "MuteMonitorOnPrelisten: bool = False",
    "MutePlaybackOnPrelistenSecondary: bool = False",
    "OpenPlaylistChangeTabFilename: bool = True",
    "DoNotSendEmptyTitleWhenStopped: bool = False",
    "SmoothLevelGraph: bool = False",
    "ConfirmPlaylistDeleteAll: bool = False",
    "SearchAlwaysVisible: bool = False",
    "ShowNowplayingInTitle: bool = False",
    "DoNotRepeatArtist: bool = False",
    "DoNotRepeatArtistTime: int = 0",
    "DoNotRepeatTrack: bool = False",
    "DoNotRepeatTrackTime: int = 0",
    "DoNotRepeatAlbum: bool = False",
    "DoNotRepeatAlbumTime: int = 0",
    "DoNotRepeatTrackTitle: bool = False",
    "DoNotRepeatTrackTitleTime: int = 0",
    "SeparateArtists: bool = False",
    "ArtistSeparator: strings = (ft|ft.|feat|feat.|vs|vs.|&|and|with|,)",
    "TrackListCheckLastPlayed: bool = False",
    "TrackListSelectTrackOnTrackInfo: bool = True",
    "SwDoNotRepeatArtist: bool = False",
    "SwDoNotRepeatArtistTime: int = 0",
    "SwDoNotRepeatTrack: bool = True",
    "SwDoNotRepeatTrackTime: int = 360",
    "BroadcastSource: int = 0",
    "ShowOnAir: bool = False",
    "StartPlaybackOnConnect: bool = False",
    "BroadcastTitleUpdateType: int = 0",
    "BroadcastTitleUpdatePeriod: int = 30",
    "BroadcastTitleFormat: string = '%artist - %title'",
    "MakeReport: bool = True",
    "sReportFolder: string = '\\Report\\'",
    "bEnableExport: bool = True",
    "iExportFormat: int = 2",
    "ExportFormat: int = 0",
    "ExportEncoding: int = 0",
    "XMLExportFileName: string = '\\nowplaying.txt'",
    "ArtworkExportFileName: string = '\\artwork.jpg'",
    "ArtworkExportFileNameNext: string = '\\artwork_next.jpg'",
    "ArtworkExportFileNameRecent: string = '\\Temp\\artwork_recent_%N.jpg'",
    "IncludeNextTrack: bool = False",
    "ShowTrackNumberInReport: bool = False",
    "StoreTrackInfoInReport: bool = True",
    "NetworkStreamTitlesInReport: bool = False",
    "bShowVideoWindow: bool = True",
    "bVideoGoFullscreen: bool = False",
    "iVideoMonitorNum: int = 0",
    "bVideoWindowAlwaysTop: bool = False",
    "HideVideoWindowOnAudioTrack: bool = False",
    "VideoShowImageNoVideo: bool = False",
    "VideoShowImageNoVideoPath: string = ''",
    "UID: int = *",
    "bFTPOn: bool = False",
    "sFTPServer: string = ''",
    "sFTPUser: string = ''",
    "sFTPPassword: string = ''",
    "iFTPPort: int = 21",
    "bFTPPasv: bool = True",
    "sFTPDir: string = ''",
    "FTPUseTLS: int = 0",
    "StreamArchiveOn: bool = False",
    "SAKeepState: bool = True",
    "StreamArchiveMicOnly: bool = False",
    "StreamArchiveNoDSP: bool = False",
    "SASampleRate: int = 44100",
    "SAEncoderCmdLine: string = 'lame.exe -r -x -s %SR -b 160 -a -m s - ::s'",
    "SAPath: string = '/data/Stream Archive/%y%m%d_%t'",
    "SASplitOn: bool = True",
    "SASplitInterval: int = 60",
    "SASource: int = 0",
    "SACreateCue: bool = True",
    "SACueFileUseCastTitle: bool = True",
    "HTTPReq: collection of 0",
    "HTTPRequestUserAgent: string = 'Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; "
    "Trident/5.0)'",
    "HTTPReqForRelay: bool = False",
    "bHTTPOn: bool = False",
    "sHTTPURL: string = ''",
    "HttpEncoding: int = 0",
    "GenerationTimeout: int = 1800",
    "ProfileAutosave: int = 0",
    "UseLPF: bool = False",
    "LPFCutOffFreq: int = 15000",
    "UseHPF: bool = False",
    "HPFCutOffFreq: int = 0",
    "NowPlayingVis: enum = visSpectrum of visNone|visWave|visSpectrum",
    "VisSource: enum = vsAudioMix of vsAudioMix|vsInput1|vsInput2|vsInput3",
    "DTMFSource: int = 0",
    "DTMFUrl: string = ''",
    "DTMFPeriod: int = 5",
    "DTMFPeriodAfter: int = 5",
    "DTMFThreshold: double = 0.05",
    "DTMFDelay: double = 0",
    "DTMFChannelMode: int = 0",
    "DTMFSkipExitFT: bool = False",
    "DTMFSkipExitFTSelected: string = ''",
    "DSPList: collection of 2",
    "DSPList[0].T: enum = dspIntegrated of dspPlugin|dspIntegrated",
    "DSPList[0].Params: strings = ()",
    "DSPList[0].DispName: string = 'Equalizer'",
    "DSPList[0].PluginPath: string = ''",
    "DSPList[0].PluginType: enum = ptDSP of ptDSP|ptGEN|ptVST",
    "DSPList[0].State: enum = psOff of psOff|psActive",
    "DSPList[0].IntDSPKind: enum = dspEqualizer of dspEqualizer|dspCompressor|dspGain",
    "DSPList[0].PresetName: string = ''",
    "DSPList[1].T: enum = dspIntegrated of dspPlugin|dspIntegrated",
    "DSPList[1].Params: strings = ()",
    "DSPList[1].DispName: string = 'Compressor'",
    "DSPList[1].PluginPath: string = ''",
    "DSPList[1].PluginType: enum = ptDSP of ptDSP|ptGEN|ptVST",
    "DSPList[1].State: enum = psOff of psOff|psActive",
    "DSPList[1].IntDSPKind: enum = dspCompressor of dspEqualizer|dspCompressor|dspGain",
    "DSPList[1].PresetName: string = ''",
    "MicDSPList: collection of 0",
    "RemoteEnable: bool = False",
    "RemotePort: int = 9000",
    "RemotePassword: string = ''",
    "RemoteLocalhostOnly: bool = False",
    "RemoteUsers: collection of 0",
    "EmailService: enum = esQMK of esQMK|esSMTP",
    "EmailHost: string = ''",
    "EmailUser: string = ''",
    "EmailPassword: string = ''",
    "EmailPort: int = 25",
    "EmailUseTLS: bool = False",
    "EmailSubject: string = 'Notification'",
    "EmailFrom: string = ''",
    "EmailServiceKey: string = ''",
    "StrTimeAnnouncement: string = '(Time Announcement)'",
    "StrPlaylist: string = '(Playlist)'",
    "StrTrackList: string = '(TrackList)'",
    "StrNowPlayingEmpty: string = ''",
    "StrTeaser: string = '(Teaser)'",
    "VOFadeIn: int = 400",
    "VOMix: int = 500",
    "VOFadeOut: int = 300",
    "VOExcludeShort: int = 50000",
    "VOExcludeLong: int = 1200000",
    "MaxHookDuration: int = 21000",
    "TeaserMaxFindTrackAttempts: int = 120",
    "AutoIntroSkipWhenCustomCrossfade: bool = False",
    "SweeperDelta: int = 30000",
    "SweeperMinTime: int = 0",
    "TeaserLog: bool = False",
    "WeatherDataSource: int = 1",
    "OpenWeatherMapApiKey: string = ''",
    "AccuWeatherApiKey: string = ''",
    "WeatherValidPeriod: int = 12",
};

// Wraps property lines in the root object header and its end line. Each argument line must carry
// its own two-space indent and CR LF, so a test file holds only the properties it needs.
std::string PlayerFile(const std::string& properties) {
  return "object TPlayerIni\r\n" + properties + "end\r\n";
}

// One MicDSPList collection in saved form. Its DispName, PluginType ptVST and State psActive all
// differ from an item's defaults, so reading them back proves the item was parsed.
const std::string kOneMicItem =
    "  MicDSPList = <\r\n"
    "    item\r\n"
    "      T = dspPlugin\r\n"
    "      DispName = 'Voice'\r\n"
    "      PluginPath = '/usr/lib/vst/voice.so'\r\n"
    "      PluginType = ptVST\r\n"
    "      State = psActive\r\n"
    "      IntDSPKind = dspEqualizer\r\n"
    "    end>\r\n";

TEST(PlayerIniTest, DescribesEveryPropertyWithItsDefaultInOrder) {
  // The data folder is passed in because SAPath's default is built from it.
  TPlayerIni ini(test::NativePath("/data/"));
  // The archive path is built with the system's path delimiter.
  std::vector<std::string> expected = kFreshPlayerIni;
  for (std::string& line : expected) {
    if (line.starts_with("SAPath: ")) line = test::NativePath(line);
  }
  // The comparison runs line by line, so it fixes the property order as well as every default.
  test::ExpectSameProperties(RecordProperties(ini), expected);
  // UID is random and can't be listed by value, so its range is checked instead: 0 through 99999.
  EXPECT_GE(ini.UID, 0);
  EXPECT_LE(ini.UID, 99999);
}

// Adds one default item to each collection type and describes them through a small holder, fixing
// each item's properties and defaults in order under Collection[index].Property names.
TEST(PlayerIniTest, CollectionItemsDescribeTheirPropertiesInOrder) {
  const std::vector<std::string> expected = {
      "B: collection of 1",
      "B[0].bEnabled: bool = False",
      "B[0].bPublic: bool = False",
      "B[0].sServer: string = ''",
      "B[0].bTLS: bool = False",
      "B[0].sPassword: string = ''",
      "B[0].sAdminPassword: string = ''",
      "B[0].iFormat: int = 0",
      "B[0].iBitrate: int = 128",
      "B[0].iEncoding: int = 0",
      "B[0].iSampleRate: int = 44100",
      "B[0].iChannels: int = 2",
      "B[0].ReconnectMS: int = 5000",
      "B[0].OverrideInfo: bool = False",
      "B[0].sStreamTitle: string = ''",
      "B[0].sStreamUrl: string = ''",
      "B[0].sStreamGenre: string = ''",
      "B[0].sStreamDescription: string = ''",
      "B[0].sBroadcastICQ: string = ''",
      "B[0].sBroadcastAIM: string = ''",
      "B[0].sBroadcastIRC: string = ''",
      "B[0].sDisplayName: string = ''",
      "B[0].bDoNotSendMetadata: bool = False",
      "B[0].bUseCustomTitleFormat: bool = False",
      "B[0].sCustomTitleFormat: string = ''",
      "B[0].sRelayAddress: string = ''",
      "B[0].iRelayType: int = 0",
      "B[0].bUseRelay: bool = False",
      "B[0].sRelayMount: string = ''",
      "B[0].bRelaySSL: bool = False",
      "B[0].EncoderID: string = *",
      "E: collection of 1",
      "E[0].Name: string = ''",
      "E[0].CommandLine: string = ''",
      "E[0].ContentType: string = ''",
      "H: collection of 1",
      "H[0].Name: string = ''",
      "H[0].Enabled: bool = True (stream default True)",
      "H[0].URL: string = ''",
      "H[0].RequestType: string = 'GET'",
      "H[0].NotifyPlayback: bool = True",
      "H[0].NotifyServer: bool = False",
      "H[0].NotifySilence: bool = False",
      "H[0].NotifyErrors: bool = False",
      "R: collection of 1",
      "R[0].Username: string = ''",
      "R[0].Password: string = ''",
      "R[0].Permissions: set = 0 of upAdmin|upPlaylist|upRemoteAds|upPlaybackInfo",
  };
  // A TPersistent that publishes only the four collections, so RecordProperties can describe them
  // without a whole TPlayerIni.
  struct Holder : TPersistent {
    TBroadcastOutputs B;
    TCustomEncoders E;
    THTTPRequests H;
    TRemoteUsers R;
    std::string_view ClassName() const override { return "Holder"; }
    void DescribeProperties(PropertyVisitor& visitor) override {
      visitor.Collection("B", B);
      visitor.Collection("E", E);
      visitor.Collection("H", H);
      visitor.Collection("R", R);
    }
  } holder;
  // Each Add gives a default item, so each collection describes exactly one item.
  holder.B.Add();
  holder.E.Add();
  holder.H.Add();
  holder.R.Add();
  test::ExpectSameProperties(RecordProperties(holder), expected);
}

// Adds 200 outputs to one collection. Each EncoderID must be four letters from A to Z, and none
// may repeat within that collection.
TEST(PlayerIniTest, EncoderIDsAreFourCapitalLettersAndUniqueInTheirCollection) {
  TBroadcastOutputs outputs;
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string id = outputs.Add().EncoderID;
    ASSERT_EQ(id.size(), 4u);
    for (const char c : id) EXPECT_TRUE(c >= 'A' && c <= 'Z') << id;
    EXPECT_TRUE(seen.insert(id).second) << id;
  }
}

// A full round trip. A save must write every property a fresh instance writes, reading the file
// back must restore every recorded property and the UID, and a later save must leave the same
// bytes.
TEST(PlayerIniTest, AFreshConfigurationSavesEveryPropertyAndReadsBackIdentically) {
  TempDir data;
  // Records every message box, so the end of the test can prove the successful path showed none.
  MessageBoxRecorder boxes;
  TPlayerIni ini(data.Path());
  // Non-default items in each collection take part in the round trip, including a set value and a
  // string list.
  ini.BOutputs.Add().sServer = "192.0.2.1:8000";
  ini.BOutputs.Add();
  ini.HTTPReq.Add().Enabled = false;
  TRemoteUser& user = ini.RemoteUsers.Add();
  user.Username = "ann";
  // Permissions is a bit set indexed by the permission enumerators, so this grants only upPlaylist
  // and upPlaybackInfo.
  user.Permissions = (1u << upPlaylist) | (1u << upPlaybackInfo);
  ini.MicDSPList.Add().Params = {"1.5", "-3"};
  ini.Save(data.Path());
  const std::string saved = ReadFile(data.File("player.ini"));
  // After the first save into an empty folder, the .bak copy holds the same bytes as player.ini.
  EXPECT_EQ(ReadFile(data.File("player.ini.bak")), saved);

  TPlayerIni fresh(data.Path());
  // SavedPropertyNames lists the names found in the file, and NamesASaveWrites lists the ones a
  // save of a fresh instance writes, so a property saved but not described, or described but not
  // saved, shows up as a difference.
  EXPECT_EQ(test::SavedPropertyNames(saved), test::NamesASaveWrites(RecordProperties(fresh)));

  // A new instance draws its own random UID, so matching ini.UID shows the UID came from the file.
  TPlayerIni again(data.Path());
  again.Read(data.Path());
  EXPECT_EQ(RecordProperties(again), RecordProperties(ini));
  EXPECT_EQ(again.UID, ini.UID);
  again.Save(data.Path());
  EXPECT_EQ(ReadFile(data.File("player.ini")), saved);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// A file holding only MicDSPList must change nothing else. The comparison instance is a fresh one
// with the same UID and one item assigned from the read one, so any other property the read
// touched would show as a difference.
TEST(PlayerIniTest, AFileWithOnlyTheMicChainKeepsEveryOtherDefault) {
  TempDir data;
  WriteFile(data.File("player.ini"), PlayerFile(kOneMicItem));
  TPlayerIni ini(data.Path());
  ini.Read(data.Path());
  ASSERT_EQ(ini.MicDSPList.Count(), 1u);
  const TDSPItemC& item = ini.MicDSPList.Items(0);
  EXPECT_EQ(item.DispName, "Voice");
  EXPECT_EQ(item.PluginType, ptVST);
  EXPECT_EQ(item.State, psActive);

  TPlayerIni defaults(data.Path());
  defaults.UID = ini.UID;
  defaults.MicDSPList.Add().Assign(item);
  // State is set again after Assign, so the comparison holds whether or not Assign copies State.
  defaults.MicDSPList.Items(0).State = psActive;
  EXPECT_EQ(RecordProperties(ini), RecordProperties(defaults));
}

// An empty <> in the file leaves a collection as it was: DSPList keeps its two default items
// instead of being cleared.
TEST(PlayerIniTest, AnEmptyCollectionInTheFileKeepsTheCurrentItems) {
  TempDir data;
  WriteFile(data.File("player.ini"), PlayerFile("  DSPList = <>\r\n  MicDSPList = <>\r\n"));
  TPlayerIni ini(data.Path());
  ini.Read(data.Path());
  EXPECT_EQ(ini.DSPList.Count(), 2u);
  EXPECT_EQ(ini.MicDSPList.Count(), 0u);
}

// The two items in memory are replaced, not added to, when the file lists one. The extra
// VTBedLevel line shows that properties after the collection are still read.
TEST(PlayerIniTest, ReadingAgainReplacesTheMicChainWhenTheFileListsItems) {
  TempDir data;
  TPlayerIni ini(data.Path());
  ini.MicDSPList.Add().DispName = "old one";
  ini.MicDSPList.Add().DispName = "old two";
  WriteFile(data.File("player.ini"), PlayerFile(kOneMicItem + "  VTBedLevel = -3\r\n"));
  ini.Read(data.Path());
  ASSERT_EQ(ini.MicDSPList.Count(), 1u);
  EXPECT_EQ(ini.MicDSPList.Items(0).DispName, "Voice");
  EXPECT_EQ(ini.VTBedLevel, -3);
}

// Negative values become 750, values above 30000 become 30000, and 0 through 30000 stay as stored;
// for example, -5 reads as 750 and 40000 as 30000. The save writes the clamped value back.
TEST(PlayerIniTest, TrackListSelectTimeoutIsClampedWhenSet) {
  const std::pair<int32_t, int32_t> cases[] = {
      {-5, 750}, {-1, 750}, {0, 0}, {3000, 3000}, {30000, 30000}, {30001, 30000}, {40000, 30000}};
  for (const auto& [stored, kept] : cases) {
    // A new folder per value, so each read sees only its own file.
    TempDir data;
    WriteFile(data.File("player.ini"),
              PlayerFile("  TrackListSelectTimeout = " + std::to_string(stored) + "\r\n"));
    TPlayerIni ini(data.Path());
    ini.Read(data.Path());
    EXPECT_EQ(ini.GetTrackListSelectTimeout(), kept) << stored;
    ini.VTBedLevel = 0;  // a save writes only after a change
    ini.Save(data.Path());
    // The CR LF on both sides ties the match to one whole line of the saved file.
    EXPECT_NE(ReadFile(data.File("player.ini"))
                  .find("\r\n  TrackListSelectTimeout = " + std::to_string(kept) + "\r\n"),
              std::string::npos)
        << stored;
  }
}

// Without the closing end line the file is malformed. The read keeps VTBedLevel at its -10 default
// and shows one message naming the file's path. After that, a save leaves the file's bytes
// untouched, even after a change.
TEST(PlayerIniTest, AMalformedFileLeavesTheValuesAndIsNotOverwritten) {
  TempDir data;
  MessageBoxRecorder boxes;
  const std::string malformed = "object TPlayerIni\r\n  VTBedLevel = 1\r\n";
  WriteFile(data.File("player.ini"), malformed);
  TPlayerIni ini(data.Path());
  ini.Read(data.Path());
  EXPECT_EQ(ini.VTBedLevel, -10);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_NE(boxes.Boxes()[0].text.find(data.File("player.ini")), std::string::npos);
  // A change that would otherwise make Save write, so the unchanged bytes show the file is
  // protected.
  ini.MicDSPList.Add();
  ini.Save(data.Path());
  EXPECT_EQ(ReadFile(data.File("player.ini")), malformed);
}

// Saving into a path below a regular file fails. Save returns without throwing and shows one error
// box: caption Error, icon flag only, and text that starts with the file name and ends with a full
// stop.
TEST(PlayerIniTest, ASaveFailureIsShownAndNotRaised) {
  TempDir data;
  WriteFile(data.File("file"), "not a folder");
  MessageBoxRecorder boxes;
  TPlayerIni ini(data.Path());
  ini.Save(data.File("file/"));
  const auto shown = boxes.Boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].text.starts_with("Error saving file (player.ini): ")) << shown[0].text;
  EXPECT_TRUE(shown[0].text.ends_with(".")) << shown[0].text;
  EXPECT_EQ(shown[0].caption, "Error");
  EXPECT_EQ(shown[0].flags, MB_ICONERROR);
}

}  // namespace
}  // namespace linkdesk
