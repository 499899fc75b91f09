/*
 * Tests TSystemIni's published properties and its reading and saving: the full property table with
 * defaults, a save-and-reread round trip, filling the device collections on read, the Priority
 * limit, the LangDir choice, backup restore, unreadable files, unknown properties and save
 * failures. Each test builds its files in fresh TempDirs and constructs a TSystemIni from a
 * program folder and a program-files root. It calls Read and then Save on a data folder and
 * inspects the written text or the recorded properties. A MessageBoxRecorder catches any error
 * boxes.
 */
#include "config/SystemIni.h"

#include <gtest/gtest.h>

#include <filesystem>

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

// Every published property in file order with the default a new configuration has (LangDir as
// chosen on first read without setup.ini).
const std::vector<std::string> kFreshSystemIni = {
    "AllowWinampPlugins: bool = False",
    "AllowVstPlugins: bool = False",
    "VSTFolder: strings = (/usr/lib/vst/)",
    "VSTSkipSettings: string = ''",
    "BandsNum: int = 10",
    "EQBands: collection of 12",
    "EQBands[0].CenterFreq: int = 31",
    "EQBands[1].CenterFreq: int = 62",
    "EQBands[2].CenterFreq: int = 125",
    "EQBands[3].CenterFreq: int = 250",
    "EQBands[4].CenterFreq: int = 500",
    "EQBands[5].CenterFreq: int = 1000",
    "EQBands[6].CenterFreq: int = 2000",
    "EQBands[7].CenterFreq: int = 4000",
    "EQBands[8].CenterFreq: int = 8000",
    "EQBands[9].CenterFreq: int = 16000",
    "EQBands[10].CenterFreq: int = 18000",
    "EQBands[11].CenterFreq: int = 20000",
    "Bandwidth: single = 2.5",
    "EQRange: int = 10",
    "Priority: int = 2",
    "Lg: bool = False",
    "LangDir: string = 'En'",
    "OutputDevice: collection of 5",
    "OutputDevice[0].DevType: enum = odMixer of odMixer|odRegular|odNotUsed",
    "OutputDevice[0].Method: int = 1",
    "OutputDevice[0].DeviceID: string = ':default'",
    "OutputDevice[0].DeviceName2: string = ''",
    "OutputDevice[0].Chan1: int = 0 (stream default 0)",
    "OutputDevice[0].Chan2: int = 0 (stream default 0)",
    "OutputDevice[0].Chan1Name: string = ''",
    "OutputDevice[0].Chan2Name: string = ''",
    "OutputDevice[0].EventDriven: bool = False (stream default False)",
    "OutputDevice[0].SampleFreq: int = 48000",
    "OutputDevice[0].Speakers: uint = 0 (stream default 0)",
    "OutputDevice[0].BufSize: int = 75",
    "OutputDevice[0].Exclusive: bool = False (stream default False)",
    "OutputDevice[1].DevType: enum = odMixer of odMixer|odRegular|odNotUsed",
    "OutputDevice[1].Method: int = -1",
    "OutputDevice[1].DeviceID: string = ''",
    "OutputDevice[1].DeviceName2: string = ''",
    "OutputDevice[1].Chan1: int = 0 (stream default 0)",
    "OutputDevice[1].Chan2: int = 0 (stream default 0)",
    "OutputDevice[1].Chan1Name: string = ''",
    "OutputDevice[1].Chan2Name: string = ''",
    "OutputDevice[1].EventDriven: bool = False (stream default False)",
    "OutputDevice[1].SampleFreq: int = 48000",
    "OutputDevice[1].Speakers: uint = 0 (stream default 0)",
    "OutputDevice[1].BufSize: int = 500",
    "OutputDevice[1].Exclusive: bool = False (stream default False)",
    "OutputDevice[2].DevType: enum = odRegular of odMixer|odRegular|odNotUsed",
    "OutputDevice[2].Method: int = 1",
    "OutputDevice[2].DeviceID: string = ':default'",
    "OutputDevice[2].DeviceName2: string = ''",
    "OutputDevice[2].Chan1: int = 0 (stream default 0)",
    "OutputDevice[2].Chan2: int = 0 (stream default 0)",
    "OutputDevice[2].Chan1Name: string = ''",
    "OutputDevice[2].Chan2Name: string = ''",
    "OutputDevice[2].EventDriven: bool = False (stream default False)",
    "OutputDevice[2].SampleFreq: int = 48000",
    "OutputDevice[2].Speakers: uint = 0 (stream default 0)",
    "OutputDevice[2].BufSize: int = 75",
    "OutputDevice[2].Exclusive: bool = False (stream default False)",
    "OutputDevice[3].DevType: enum = odNotUsed of odMixer|odRegular|odNotUsed",
    "OutputDevice[3].Method: int = 1",
    "OutputDevice[3].DeviceID: string = ':decode'",
    "OutputDevice[3].DeviceName2: string = ''",
    "OutputDevice[3].Chan1: int = 0 (stream default 0)",
    "OutputDevice[3].Chan2: int = 0 (stream default 0)",
    "OutputDevice[3].Chan1Name: string = ''",
    "OutputDevice[3].Chan2Name: string = ''",
    "OutputDevice[3].EventDriven: bool = False (stream default False)",
    "OutputDevice[3].SampleFreq: int = 48000",
    "OutputDevice[3].Speakers: uint = 0 (stream default 0)",
    "OutputDevice[3].BufSize: int = 75",
    "OutputDevice[3].Exclusive: bool = False (stream default False)",
    "OutputDevice[4].DevType: enum = odNotUsed of odMixer|odRegular|odNotUsed",
    "OutputDevice[4].Method: int = 1",
    "OutputDevice[4].DeviceID: string = ':decode'",
    "OutputDevice[4].DeviceName2: string = ''",
    "OutputDevice[4].Chan1: int = 0 (stream default 0)",
    "OutputDevice[4].Chan2: int = 0 (stream default 0)",
    "OutputDevice[4].Chan1Name: string = ''",
    "OutputDevice[4].Chan2Name: string = ''",
    "OutputDevice[4].EventDriven: bool = False (stream default False)",
    "OutputDevice[4].SampleFreq: int = 48000",
    "OutputDevice[4].Speakers: uint = 0 (stream default 0)",
    "OutputDevice[4].BufSize: int = 75",
    "OutputDevice[4].Exclusive: bool = False (stream default False)",
    "MixerFreq: int = 48000",
    "ProduceSilence: bool = False",
    "DisableMFCodecs: bool = True",
    "DeviceStallCheck: bool = False",
    "InputWasapiBufSize: int = 20",
    "InputAsioBufSize: int = 0",
    "Inputs: collection of 4",
    "Inputs[0].DevType: enum = odMixer of odMixer|odRegular|odNotUsed",
    "Inputs[0].Method: int = -2",
    "Inputs[0].DeviceID: string = ''",
    "Inputs[0].DeviceName2: string = ''",
    "Inputs[0].Chan1: int = 0 (stream default 0)",
    "Inputs[0].Chan2: int = 0 (stream default 0)",
    "Inputs[0].Chan1Name: string = ''",
    "Inputs[0].Chan2Name: string = ''",
    "Inputs[0].EventDriven: bool = False (stream default False)",
    "Inputs[0].MixerSrc: int = 0",
    "Inputs[0].Stereo: bool = False",
    "Inputs[0].KeepAlive: bool = True",
    "Inputs[1].DevType: enum = odMixer of odMixer|odRegular|odNotUsed",
    "Inputs[1].Method: int = -1",
    "Inputs[1].DeviceID: string = ''",
    "Inputs[1].DeviceName2: string = ''",
    "Inputs[1].Chan1: int = 0 (stream default 0)",
    "Inputs[1].Chan2: int = 0 (stream default 0)",
    "Inputs[1].Chan1Name: string = ''",
    "Inputs[1].Chan2Name: string = ''",
    "Inputs[1].EventDriven: bool = False (stream default False)",
    "Inputs[1].MixerSrc: int = 0",
    "Inputs[1].Stereo: bool = True",
    "Inputs[1].KeepAlive: bool = False",
    "Inputs[2].DevType: enum = odMixer of odMixer|odRegular|odNotUsed",
    "Inputs[2].Method: int = -1",
    "Inputs[2].DeviceID: string = ''",
    "Inputs[2].DeviceName2: string = ''",
    "Inputs[2].Chan1: int = 0 (stream default 0)",
    "Inputs[2].Chan2: int = 0 (stream default 0)",
    "Inputs[2].Chan1Name: string = ''",
    "Inputs[2].Chan2Name: string = ''",
    "Inputs[2].EventDriven: bool = False (stream default False)",
    "Inputs[2].MixerSrc: int = 0",
    "Inputs[2].Stereo: bool = True",
    "Inputs[2].KeepAlive: bool = False",
    "Inputs[3].DevType: enum = odMixer of odMixer|odRegular|odNotUsed",
    "Inputs[3].Method: int = -1",
    "Inputs[3].DeviceID: string = ''",
    "Inputs[3].DeviceName2: string = ''",
    "Inputs[3].Chan1: int = 0 (stream default 0)",
    "Inputs[3].Chan2: int = 0 (stream default 0)",
    "Inputs[3].Chan1Name: string = ''",
    "Inputs[3].Chan2Name: string = ''",
    "Inputs[3].EventDriven: bool = False (stream default False)",
    "Inputs[3].MixerSrc: int = 0",
    "Inputs[3].Stereo: bool = True",
    "Inputs[3].KeepAlive: bool = False",
    "SeparateMicAndMusicDSP: bool = True",
    "MicMusicVol: int = -15",
    "MicMusicFade: int = 400",
    "MicMusicFadeOut: int = 400",
    "MicPreamp: int = 0",
    "MicLocalMute: bool = False",
    "MicSidechain: bool = False",
    "MicSidechainThreshold: double = -10",
    "MicSidechainAttack: int = 50",
    "MicSidechainRelease: int = 300",
    "MicSidechainFadeIn: int = 50",
    "MicSidechainFadeOut: int = 75",
    "MicUseBed: bool = False",
    "MicBedFN: string = ''",
    "MicBedWhenNoMusicOnly: bool = True",
    "MicBedLevel: int = 0",
    "MicBedFadeIn: int = 400",
    "MicBedFadeOut: int = 200",
    "RequireLogin: bool = False",
    "DisableVisThread: bool = False",
    "FirstRun: bool = True",
    "InetStreamProxy: string = ''",
    "BroadcastProxy: string = ''",
    "Settings: string = ''",
    "ScreenReaderMode: bool = False",
    "ScreenReaderVSTTextUI: bool = False",
    "DisableScreensaver: bool = True",
    "StreamUserAgent: string = 'Airvox'",
    "AdditionalInfoStorage: enum = aiSQLite of aiNotSet|aiAPE|aiSQLite|aiMySQL|aiFile|aiFileSubdir",
    "MySqlHost: string = ''",
    "MySqlUser: string = ''",
    "MySqlPass: string = ''",
    "MySqlDatabase: string = 'airvox'",
    "SQLitePathDedicated: bool = False",
    "IsWatchdog: bool = False",
    "MultipleArtistSeparator: string = ', '",
    "SQLiteIgnoreAccents: bool = False",
    "EnableVideo: bool = True",
    "DisableTags: bool = False",
    "ValidationMinSilenceAmt: int = 5",
    "TagEditKeepModifiedTime: bool = False",
    "SkipCacheValidation: bool = False",
    "TagReadHelper: bool = False",
    "AnsiCodePage: uint = 0",
    "UseAPEv2TagForFlac: bool = False",
    "ReadCoverArtFromFolder: bool = False",
    "NormalizeType: int = 0",
    "NormalizePreventClipping: bool = False",
    "PlaylistGeneratorPriorityLog: bool = False",
};

// The program-files root handed to TSystemIni; the table shows the default VSTFolder as this root
// plus "vst/".
constexpr char kProgramFiles[] = "/usr/lib/";

// Each property line passed in must already carry its two-space indent and CRLF, the layout that
// saves produce.
std::string SystemFile(const std::string& properties) {
  return "object TSystemIni\r\n" + properties + "end\r\n";
}

// A collection property with count items, each holding the given property lines.
std::string Items(const std::string& name, int count, const std::string& itemLines) {
  // Items("Inputs", 1, "      Method = 1\r\n") gives "  Inputs = <\r\n    item\r\n      Method =
  // 1\r\n    end>\r\n", and count 0 gives "  Inputs = <>\r\n".
  std::string text = "  " + name + " = <";
  for (int i = 0; i < count; ++i) text += "\r\n    item\r\n" + itemLines + "    end";
  return text + ">\r\n";
}

TEST(SystemIniTest, DescribesEveryPropertyWithItsDefaultInOrder) {
  TempDir program;
  TSystemIni ini(program.Path(), kProgramFiles);
  // Checked right after construction, with no Read, so the table lists 5 outputs; filling to 7
  // happens only on read.
  test::ExpectSameProperties(RecordProperties(ini), kFreshSystemIni);
  // An empty program-files root gives no VST folder at all.
  EXPECT_TRUE(TSystemIni(program.Path(), "").VSTFolder.empty());
}

TEST(SystemIniTest, AFreshStartSavesEveryPropertyAndReadsBackIdentically) {
  TempDir program;
  TempDir data;
  MessageBoxRecorder boxes;
  TSystemIni ini(program.Path(), kProgramFiles);
  // No system.ini exists here, yet the read still grows OutputDevice from the 5 constructed items
  // to 7.
  ini.Read(data.Path());
  ASSERT_EQ(ini.OutputDevice.Count(), 7u);
  ASSERT_EQ(ini.Inputs.Count(), 4u);
  // Items 5 and 6 are the ones the read added.
  for (size_t i = 5; i < 7; ++i) {
    const TOutputDevice& added = ini.OutputDevice.Items(i);
    EXPECT_EQ(added.DevType, odRegular);
    EXPECT_EQ(added.Method, 1);
    EXPECT_EQ(added.DeviceID, ":decode");
    EXPECT_EQ(added.BufSize, 75);
  }
  ini.Save(data.Path());
  const std::string saved = ReadFile(data.File("system.ini"));
  // The names are compared in order. A save must therefore write root properties in describe order
  // and leave out exactly the empty strings, zero floats, empty lists and stream-default values.
  EXPECT_EQ(test::SavedPropertyNames(saved), test::NamesASaveWrites(kFreshSystemIni));
  // A save leaves a backup identical to the file.
  EXPECT_EQ(ReadFile(data.File("system.ini.bak")), saved);

  TSystemIni again(program.Path(), kProgramFiles);
  again.Read(data.Path());
  // Every recorded line must match, including all collection items, so nothing is lost or changed
  // by a write and reread.
  EXPECT_EQ(RecordProperties(again), RecordProperties(ini));
  again.Save(data.Path());
  // After the second instance's save, the file must still equal the first save's text byte for
  // byte.
  EXPECT_EQ(ReadFile(data.File("system.ini")), saved);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(SystemIniTest, ReadingFillsUpToSevenOutputsAndFourInputs) {
  struct Case {
    int outputs;
    int inputs;
    size_t expectedOutputs;
    size_t expectedInputs;
  };
  // One case below the minimum (filled up to 7 and 4), one above it (kept at 9 and 5), and one
  // exactly at it (unchanged).
  const Case cases[] = {{2, 1, 7, 4}, {9, 5, 9, 5}, {7, 4, 7, 4}};
  for (const Case& c : cases) {
    TempDir program;
    TempDir data;
    // Items from the file set Method 0 and DeviceID 'out' but no DevType, so they keep odMixer.
    // Fill-ins are odRegular with ":decode" and Method 1, which tells the two apart.
    WriteFile(data.File("system.ini"),
              SystemFile(Items("OutputDevice", c.outputs,
                               "      Method = 0\r\n      DeviceID = 'out'\r\n") +
                         Items("Inputs", c.inputs, "      Method = 1\r\n")));
    TSystemIni ini(program.Path(), kProgramFiles);
    ini.Read(data.Path());
    ASSERT_EQ(ini.OutputDevice.Count(), c.expectedOutputs) << c.outputs;
    ASSERT_EQ(ini.Inputs.Count(), c.expectedInputs) << c.inputs;
    for (size_t i = 0; i < c.expectedOutputs; ++i) {
      const TOutputDevice& device = ini.OutputDevice.Items(i);
      const bool fromFile = i < static_cast<size_t>(c.outputs);
      EXPECT_EQ(device.DeviceID, fromFile ? "out" : ":decode") << i;
      EXPECT_EQ(device.DevType, fromFile ? odMixer : odRegular) << i;
      EXPECT_EQ(device.Method, fromFile ? 0 : 1) << i;
    }
    for (size_t i = 0; i < c.expectedInputs; ++i) {
      // Inputs read from the file carry Method 1, and fill-ins carry -1.
      EXPECT_EQ(ini.Inputs.Items(i).Method, i < static_cast<size_t>(c.inputs) ? 1 : -1) << i;
    }
  }
}

TEST(SystemIniTest, PriorityIsNeverSavedAboveTwo) {
  // Pairs of stored and saved values: 5 is cut to 2, while -1, 0 and 2 pass unchanged, so only an
  // upper limit applies.
  const std::pair<int32_t, int32_t> cases[] = {{5, 2}, {-1, -1}, {2, 2}, {0, 0}};
  for (const auto& [stored, saved] : cases) {
    TempDir program;
    TempDir data;
    WriteFile(data.File("system.ini"),
              SystemFile("  Priority = " + std::to_string(stored) + "\r\n"));
    TSystemIni ini(program.Path(), kProgramFiles);
    ini.Read(data.Path());
    // The limit is already visible through GetPriority right after Read, before any save.
    EXPECT_EQ(ini.GetPriority(), saved) << stored;
    ini.Lg = true;  // a save writes only after a change
    ini.Save(data.Path());
    // The search includes CRLF and the two-space indent, so only a root "Priority" line with
    // exactly that value matches.
    EXPECT_NE(ReadFile(data.File("system.ini"))
                  .find("\r\n  Priority = " + std::to_string(saved) + "\r\n"),
              std::string::npos)
        << stored;
  }
}

TEST(SystemIniTest, LangDirTakesTheInstallersLanguageWhenItsFolderExists) {
  struct Case {
    const char* label;
    const char* setupIni;    // nullptr: none
    const char* langFolder;  // nullptr: none
    const char* stored;      // LangDir in system.ini, nullptr: none
    const char* expected;
  };
  // The installer's language is used only when setup.ini names it and Lang/<name> exists. A stored
  // LangDir wins over it, and "../De" is rejected even though Lang/De exists.
  const Case cases[] = {
      {"installer language", "[Setup]\r\nLanguage=De\r\n", "De", nullptr, "De"},
      {"no folder for it", "[Setup]\r\nLanguage=De\r\n", nullptr, nullptr, "En"},
      {"no setup.ini", nullptr, "De", nullptr, "En"},
      {"stored choice wins", "[Setup]\r\nLanguage=De\r\n", "De", "Fr", "Fr"},
      {"a path is not a language", "[Setup]\r\nLanguage=../De\r\n", "De", nullptr, "En"},
  };
  for (const Case& c : cases) {
    TempDir program;
    TempDir data;
    if (c.setupIni != nullptr) WriteFile(program.File("setup.ini"), c.setupIni);
    if (c.langFolder != nullptr) {
      // Creates <program>/Lang/<name>, the folder whose existence the language choice checks.
      std::filesystem::create_directories(program.File("Lang/") + c.langFolder);
    }
    if (c.stored != nullptr) {
      WriteFile(data.File("system.ini"),
                SystemFile(std::string("  LangDir = '") + c.stored + "'\r\n"));
    }
    TSystemIni ini(program.Path(), kProgramFiles);
    ini.Read(data.Path());
    EXPECT_EQ(ini.GetLangDir(), c.expected) << c.label;
    // The choice sticks even when the installer's language changes later.
    std::filesystem::remove(program.File("setup.ini"));
    ini.Save(data.Path());
    // Quotes and CRLF are part of the search, so the value must be the whole LangDir string.
    EXPECT_NE(ReadFile(data.File("system.ini"))
                  .find(std::string("\r\n  LangDir = '") + c.expected + "'\r\n"),
              std::string::npos)
        << c.label;
  }
}

TEST(SystemIniTest, AnEmptyOrMissingFileIsRestoredFromTheBackup) {
  // Runs once with an emptied file and once with a removed file.
  for (const bool missing : {false, true}) {
    TempDir program;
    TempDir data;
    MessageBoxRecorder boxes;
    TSystemIni first(program.Path(), kProgramFiles);
    first.MixerFreq = 44100;
    // This save writes both system.ini and system.ini.bak, so damaging only system.ini below
    // leaves a good backup.
    first.Save(data.Path());
    if (missing) {
      std::filesystem::remove(data.File("system.ini"));
    } else {
      WriteFile(data.File("system.ini"), "");
    }
    TSystemIni second(program.Path(), kProgramFiles);
    second.Read(data.Path());
    // 44100 differs from the default 48000, so it could only come from the backup.
    EXPECT_EQ(second.MixerFreq, 44100) << missing;
    // Restoring from the backup shows no message box.
    EXPECT_TRUE(boxes.Boxes().empty());
  }
}

TEST(SystemIniTest, AnUnreadableFileLeavesTheDefaultsAndIsNotOverwritten) {
  // The third entry gives its length 6 because the literal holds zero bytes; without the length,
  // the string would end at the first zero byte.
  const std::string contents[] = {"object TSystemIni\r\n  MixerFreq = 1\r\n",  // no "end"
                                  "garbage", std::string("\xFF\xFEo\0b\0", 6)};
  for (const std::string& content : contents) {
    TempDir program;
    TempDir data;
    MessageBoxRecorder boxes;
    WriteFile(data.File("system.ini"), content);
    TSystemIni ini(program.Path(), kProgramFiles);
    ini.Read(data.Path());
    // MixerFreq = 1 in the first file is not taken, because nothing from a file that fails to
    // parse is applied.
    EXPECT_EQ(ini.MixerFreq, 48000) << content;
    // The collections are still filled to 7 outputs when the file can't be read.
    EXPECT_EQ(ini.OutputDevice.Count(), 7u) << content;
    EXPECT_EQ(boxes.Boxes().size(), 1u) << content;
    ini.Save(data.Path());
    // After the save, the file must still hold the unreadable content exactly.
    EXPECT_EQ(ReadFile(data.File("system.ini")), content);
  }
}

TEST(SystemIniTest, UnknownPropertiesAreDroppedOnTheNextSave) {
  TempDir program;
  TempDir data;
  WriteFile(data.File("system.ini"),
            SystemFile("  NotOurs = 5\r\n  MixerFreq = 44100\r\n  Lg = True\r\n"));
  TSystemIni ini(program.Path(), kProgramFiles);
  ini.Read(data.Path());
  EXPECT_EQ(ini.MixerFreq, 44100);
  EXPECT_TRUE(ini.Lg);
  // A change, so that the save below writes the file.
  ini.Lg = false;
  ini.Save(data.Path());
  // Only described properties are written, so the unknown property read earlier is gone.
  EXPECT_EQ(ReadFile(data.File("system.ini")).find("NotOurs"), std::string::npos);
}

TEST(SystemIniTest, ASaveFailureIsShownAndNotRaised) {
  TempDir program;
  TempDir data;
  // A regular file named "file" means "file/" can't be a folder, so the save below must fail.
  WriteFile(data.File("file"), "not a folder");
  MessageBoxRecorder boxes;
  TSystemIni ini(program.Path(), kProgramFiles);
  ini.Save(data.File("file/"));
  const auto shown = boxes.Boxes();
  ASSERT_EQ(shown.size(), 1u);
  // The message starts with a fixed prefix that names the file.
  EXPECT_TRUE(shown[0].text.starts_with("Error saving file (system.ini): ")) << shown[0].text;
  EXPECT_TRUE(shown[0].text.ends_with(".")) << shown[0].text;
  // At least one character of reason text must stand between the prefix and the final period.
  EXPECT_GT(shown[0].text.size(), std::string("Error saving file (system.ini): .").size());
  EXPECT_EQ(shown[0].caption, "Error");
  EXPECT_EQ(shown[0].flags, MB_ICONERROR);
}

}  // namespace
}  // namespace linkdesk
