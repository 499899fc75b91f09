/*
 * Builds the default system configuration and describes it to a PropertyVisitor. The constructors
 * lay out the default band list, four input records and five output records. Read and Save go
 * through FFile and pass AddMissingDevices as the normalise step, so every load or merge leaves at
 * least seven outputs and four inputs. GetLangDir resolves the language folder from setup.ini on
 * first use and caches it. Priority and LangDir are persisted through their getters and setters.
 */
#include "config/SystemIni.h"

#include <algorithm>
#include <filesystem>

#include "config/IniFile.h"
#include "util/SpecialFolders.h"
#include "util/Utf8Path.h"

namespace linkdesk {
namespace {

constexpr std::string_view kAddInfoStorageTypeNames[] = {"aiNotSet", "aiAPE",  "aiSQLite",
                                                         "aiMySQL",  "aiFile", "aiFileSubdir"};
// The twelve default EQ band centres, one band each, added in this order.
constexpr int32_t kDefaultCenterFreqs[] = {31,   62,   125,  250,   500,   1000,
                                           2000, 4000, 8000, 16000, 18000, 20000};
// These are the minimum counts that AddMissingDevices restores. The constructor alone makes only
// five outputs, so a fresh object gains two more on Read.
constexpr size_t kMinOutputs = 7;
constexpr size_t kMinInputs = 4;
constexpr int32_t kMaxPriority = 2;
// The buffer size given to outputs made by AddOutput, in place of the class default of 500.
constexpr int32_t kDeviceBufSize = 75;

TOutputDevice& AddOutput(TOutputDevicesList& list, TOutputDevType type, int32_t method,
                         std::string_view deviceID) {
  TOutputDevice& device = list.Add();
  device.DevType = type;
  device.Method = method;
  device.DeviceID = deviceID;
  device.BufSize = kDeviceBufSize;
  return device;
}

// A language folder name must name one folder below "Lang".
bool IsFolderName(const std::string& name) {
  // For example, "De" passes, while "", ".", "..", "a/b" and "a\b" fail, so the name can't leave
  // the Lang folder.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

void TEQBandsBand::DescribeProperties(PropertyVisitor& visitor) {
  visitor.Integer("CenterFreq", CenterFreq);
}

TSystemIniBase::TSystemIniBase(const std::string& programFilesFolder) {
  // "vst/" is appended directly, so programFilesFolder must end in a separator; with no folder,
  // the list stays empty.
  if (!programFilesFolder.empty()) VSTFolder.push_back(programFilesFolder + "vst/");
  for (const int32_t freq : kDefaultCenterFreqs) EQBands.Add().CenterFreq = freq;
}

void TSystemIniBase::DescribeProperties(PropertyVisitor& visitor) {
  visitor.Boolean("AllowWinampPlugins", AllowWinampPlugins);
  visitor.Boolean("AllowVstPlugins", AllowVstPlugins);
  visitor.StringList("VSTFolder", VSTFolder);
  visitor.String("VSTSkipSettings", VSTSkipSettings);
  visitor.Integer("BandsNum", BandsNum);
  visitor.Collection("EQBands", EQBands);
  visitor.Single("Bandwidth", Bandwidth);
  visitor.Integer("EQRange", EQRange);
}

TSystemIni::TSystemIni(std::string programFolder, const std::string& programFilesFolder)
    : TSystemIniBase(programFilesFolder), programFolder_(std::move(programFolder)) {
  // Input 0 is the microphone, and three stereo records follow, making four in all, which matches
  // kMinInputs.
  TInputDevice& microphone = Inputs.Add();
  microphone.Method = -2;  // no device list chosen yet
  microphone.KeepAlive = true;
  for (int i = 0; i < 3; ++i) Inputs.Add().Stereo = true;

  // There are five outputs: a mixer on the default device at MixerFreq, and a no-device record
  // made by Add, which keeps DevType odMixer and BufSize 500. Then come a regular output on the
  // default device and two unused outputs on the decode device.
  AddOutput(OutputDevice, odMixer, kMethodWasapi, kDefaultDeviceID).SampleFreq = MixerFreq;
  OutputDevice.Add().Method = kMethodNoDevice;
  AddOutput(OutputDevice, odRegular, kMethodWasapi, kDefaultDeviceID);
  AddOutput(OutputDevice, odNotUsed, kMethodWasapi, kDecodeDeviceID);
  AddOutput(OutputDevice, odNotUsed, kMethodWasapi, kDecodeDeviceID);
}

void TSystemIni::Read(const std::string& dataFolder) {
  // AddMissingDevices runs even when nothing loaded, so a missing or short file still yields the
  // minimum record counts.
  FFile.Read(*this, dataFolder, [this] { AddMissingDevices(); });
}

void TSystemIni::Save(const std::string& dataFolder) {
  FFile.Save(*this, dataFolder, [this] { AddMissingDevices(); });
}

void TSystemIni::AddMissingDevices() {
  // Padding records are regular outputs on the decode device; for example, a file with three
  // outputs gains four, at indices 3 to 6.
  while (OutputDevice.Count() < kMinOutputs) {
    AddOutput(OutputDevice, odRegular, kMethodWasapi, kDecodeDeviceID);
  }
  while (Inputs.Count() < kMinInputs) Inputs.Add();
}

std::string TSystemIni::GetLangDir() {
  // "/" marks the folder as not yet resolved; any other stored value is returned without reading
  // setup.ini.
  if (LangDir_ != "/") return LangDir_;
  // "En" is the result whenever the name is invalid or Lang/<name> is not a directory, for example
  // Language=De with no Lang/De folder.
  LangDir_ = "En";
  const std::string language =
      TIniFile(programFolder_ + "setup.ini").ReadString("Setup", "Language", "En");
  // This is the non-throwing is_directory overload; an error counts as "not a directory" and keeps
  // "En".
  std::error_code ignored;
  if (IsFolderName(language) &&
      std::filesystem::is_directory(Utf8Path(programFolder_ + "Lang" + PathDelimiter() + language),
                                    ignored)) {
    LangDir_ = language;
  }
  return LangDir_;
}

// The value is clamped only from above: a stored 5 reads as 2, while 0 or a negative value passes
// unchanged.
int32_t TSystemIni::GetPriority() const { return std::min(Priority_, kMaxPriority); }

void TSystemIni::DescribeProperties(PropertyVisitor& visitor) {
  TSystemIniBase::DescribeProperties(visitor);
  // The value is read through GetPriority, so the clamped value is the one described.
  visitor.Integer("Priority", PropRef<int32_t>([this] { return GetPriority(); },
                                               [this](const int32_t& v) { SetPriority(v); }));
  visitor.Boolean("Lg", Lg);
  // The value is read through GetLangDir, so describing the object resolves the folder from
  // setup.ini if it is still unresolved.
  visitor.String("LangDir", PropRef<std::string>([this] { return GetLangDir(); },
                                                 [this](const std::string& v) { SetLangDir(v); }));
  visitor.Collection("OutputDevice", OutputDevice);
  visitor.Integer("MixerFreq", MixerFreq);
  visitor.Boolean("ProduceSilence", ProduceSilence);
  visitor.Boolean("DisableMFCodecs", DisableMFCodecs);
  visitor.Boolean("DeviceStallCheck", DeviceStallCheck);
  visitor.Integer("InputWasapiBufSize", InputWasapiBufSize);
  visitor.Integer("InputAsioBufSize", InputAsioBufSize);
  visitor.Collection("Inputs", Inputs);
  visitor.Boolean("SeparateMicAndMusicDSP", SeparateMicAndMusicDSP);
  visitor.Integer("MicMusicVol", MicMusicVol);
  visitor.Integer("MicMusicFade", MicMusicFade);
  visitor.Integer("MicMusicFadeOut", MicMusicFadeOut);
  visitor.Integer("MicPreamp", MicPreamp);
  visitor.Boolean("MicLocalMute", MicLocalMute);
  visitor.Boolean("MicSidechain", MicSidechain);
  visitor.Double("MicSidechainThreshold", MicSidechainThreshold);
  visitor.Integer("MicSidechainAttack", MicSidechainAttack);
  visitor.Integer("MicSidechainRelease", MicSidechainRelease);
  visitor.Integer("MicSidechainFadeIn", MicSidechainFadeIn);
  visitor.Integer("MicSidechainFadeOut", MicSidechainFadeOut);
  visitor.Boolean("MicUseBed", MicUseBed);
  visitor.String("MicBedFN", MicBedFN);
  visitor.Boolean("MicBedWhenNoMusicOnly", MicBedWhenNoMusicOnly);
  visitor.Integer("MicBedLevel", MicBedLevel);
  visitor.Integer("MicBedFadeIn", MicBedFadeIn);
  visitor.Integer("MicBedFadeOut", MicBedFadeOut);
  visitor.Boolean("RequireLogin", RequireLogin);
  visitor.Boolean("DisableVisThread", DisableVisThread);
  visitor.Boolean("FirstRun", FirstRun);
  visitor.String("InetStreamProxy", InetStreamProxy);
  visitor.String("BroadcastProxy", BroadcastProxy);
  visitor.String("Settings", Settings);
  visitor.Boolean("ScreenReaderMode", ScreenReaderMode);
  visitor.Boolean("ScreenReaderVSTTextUI", ScreenReaderVSTTextUI);
  visitor.Boolean("DisableScreensaver", DisableScreensaver);
  visitor.String("StreamUserAgent", StreamUserAgent);
  visitor.Enumeration("AdditionalInfoStorage", EnumRef(AdditionalInfoStorage),
                      kAddInfoStorageTypeNames);
  visitor.String("MySqlHost", MySqlHost);
  visitor.String("MySqlUser", MySqlUser);
  visitor.String("MySqlPass", MySqlPass);
  visitor.String("MySqlDatabase", MySqlDatabase);
  visitor.Boolean("SQLitePathDedicated", SQLitePathDedicated);
  visitor.Boolean("IsWatchdog", IsWatchdog);
  visitor.String("MultipleArtistSeparator", MultipleArtistSeparator);
  visitor.Boolean("SQLiteIgnoreAccents", SQLiteIgnoreAccents);
  visitor.Boolean("EnableVideo", EnableVideo);
  visitor.Boolean("DisableTags", DisableTags);
  visitor.Integer("ValidationMinSilenceAmt", ValidationMinSilenceAmt);
  visitor.Boolean("TagEditKeepModifiedTime", TagEditKeepModifiedTime);
  visitor.Boolean("SkipCacheValidation", SkipCacheValidation);
  visitor.Boolean("TagReadHelper", TagReadHelper);
  visitor.Cardinal("AnsiCodePage", AnsiCodePage);
  visitor.Boolean("UseAPEv2TagForFlac", UseAPEv2TagForFlac);
  visitor.Boolean("ReadCoverArtFromFolder", ReadCoverArtFromFolder);
  visitor.Integer("NormalizeType", NormalizeType);
  visitor.Boolean("NormalizePreventClipping", NormalizePreventClipping);
  visitor.Boolean("PlaylistGeneratorPriorityLog", PlaylistGeneratorPriorityLog);
}

}  // namespace linkdesk
