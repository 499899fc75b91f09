// The shared configuration files as several station programs use them at once: a damaged file
// and its backup, and another program's save between our read and our save.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "config/PlayerIni.h"
#include "config/SystemIni.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::MessageBoxRecorder;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

constexpr char kProgramFiles[] = "/usr/lib/";

class SharedConfigFileTest : public testing::Test {
 protected:
  std::string File() const { return data_.File("system.ini"); }
  std::string Backup() const { return data_.File("system.ini.bak"); }
  TSystemIni NewSystemIni() const { return TSystemIni(program_.Path(), kProgramFiles); }

  // A good system.ini and its backup, as a save leaves them, with MixerFreq 44100.
  std::string SaveGoodFile() {
    TSystemIni first = NewSystemIni();
    first.MixerFreq = 44100;
    first.MicBedFN = "bed.wav";
    first.Save(data_.Path());
    return ReadFile(File());
  }

  TempDir program_;
  TempDir data_;
  MessageBoxRecorder boxes_;
};

TEST_F(SharedConfigFileTest, ATruncatedFileIsRestoredFromAGoodBackup) {
  const std::string good = SaveGoodFile();
  WriteFile(File(), good.substr(0, good.size() / 2));

  TSystemIni ini = NewSystemIni();
  ini.Read(data_.Path());
  EXPECT_EQ(ini.MixerFreq, 44100);
  EXPECT_EQ(ReadFile(File()), good);
  EXPECT_TRUE(boxes_.Boxes().empty());

  // Closing without a change leaves both files; a change refreshes the backup from the file.
  ini.Save(data_.Path());
  EXPECT_EQ(ReadFile(File()), good);
  ini.Lg = true;
  ini.Save(data_.Path());
  EXPECT_NE(ReadFile(File()), good);
  EXPECT_EQ(ReadFile(Backup()), ReadFile(File()));
}

TEST_F(SharedConfigFileTest, WhenNeitherReadsItSaysSoOnceAndNeverWritesTheFile) {
  struct Case {
    const char* label;
    std::optional<std::string> backup;  // nothing: no backup
    bool backupIsLink = false;
  };
  const std::string good = SaveGoodFile();
  const std::string truncated = good.substr(0, good.size() - 6);  // "end" is cut off
  const Case cases[] = {
      {"no backup", std::nullopt},
      {"truncated backup", truncated},
      {"backup that is a link to a good file", good, true},
  };
  for (const Case& c : cases) {
    TempDir data;
    TempDir elsewhere;
    MessageBoxRecorder boxes;
    const std::string path = data.File("system.ini");
    WriteFile(path, truncated);
    if (c.backupIsLink) {
      WriteFile(elsewhere.File("system.ini"), *c.backup);
      ASSERT_EQ(::symlink(elsewhere.File("system.ini").c_str(), (path + ".bak").c_str()), 0);
    } else if (c.backup) {
      WriteFile(path + ".bak", *c.backup);
    }

    TSystemIni ini = NewSystemIni();
    ini.Read(data.Path());
    ini.Read(data.Path());  // as player.ini is read twice
    EXPECT_EQ(ini.MixerFreq, 48000) << c.label;
    EXPECT_EQ(ini.OutputDevice.Count(), 7u) << c.label;
    const auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 1u) << c.label;
    EXPECT_TRUE(shown[0].text.starts_with("Unable to load file " + path + " (\"end\" expected"))
        << shown[0].text;
    EXPECT_TRUE(shown[0].text.ends_with(
        "). Its backup can't be used either. Default settings are used, and the file is left "
        "unchanged for repair."))
        << shown[0].text;
    EXPECT_EQ(shown[0].caption, "Error");
    EXPECT_EQ(shown[0].flags, MB_ICONERROR);

    ini.MixerFreq = 22050;  // the settings dialog's OK, then the close
    ini.Save(data.Path());
    ini.Save(data.Path());
    EXPECT_EQ(ReadFile(path), truncated) << c.label;
    if (c.backup) {
      EXPECT_EQ(ReadFile(path + ".bak"), *c.backup) << c.label;
    }
    EXPECT_EQ(std::filesystem::is_symlink(path + ".bak"), c.backupIsLink) << c.label;
    EXPECT_EQ(boxes.Boxes().size(), 1u) << c.label;
  }
}

TEST_F(SharedConfigFileTest, AMissingFileBesideABrokenBackupIsWrittenButTheBackupKept) {
  WriteFile(Backup(), "object TSystemIni\r\n");
  TSystemIni ini = NewSystemIni();
  ini.Read(data_.Path());
  ini.Save(data_.Path());
  EXPECT_NE(ReadFile(File()).find("MixerFreq = 48000"), std::string::npos);
  EXPECT_EQ(ReadFile(Backup()), "object TSystemIni\r\n");
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(SharedConfigFileTest, AnotherProgramsSaveBetweenOurReadAndOurSaveIsKept) {
  SaveGoodFile();
  TSystemIni ours = NewSystemIni();
  ours.Read(data_.Path());

  // Another station program saves meanwhile: a switch on, a string emptied, a band removed.
  TSystemIni theirs = NewSystemIni();
  theirs.Read(data_.Path());
  theirs.Lg = true;
  theirs.MicBedFN.clear();
  theirs.EQBands.Delete(11);
  theirs.Save(data_.Path());
  const std::string theirFile = ReadFile(File());

  // Our close without a change of ours writes nothing.
  ours.Save(data_.Path());
  EXPECT_EQ(ReadFile(File()), theirFile);

  // Our change is merged into their file.
  ours.Inputs.Items(0).DeviceID = "mic-a";
  ours.Save(data_.Path());
  TSystemIni reread = NewSystemIni();
  reread.Read(data_.Path());
  EXPECT_EQ(reread.Inputs.Items(0).DeviceID, "mic-a");
  EXPECT_TRUE(reread.Lg);
  EXPECT_EQ(reread.MicBedFN, "");
  EXPECT_EQ(reread.EQBands.Count(), 11u);
  EXPECT_EQ(reread.MixerFreq, 44100);
  EXPECT_EQ(ReadFile(Backup()), ReadFile(File()));
  // What we hold is what we wrote.
  EXPECT_TRUE(ours.Lg);
  EXPECT_EQ(ours.MicBedFN, "");
  EXPECT_EQ(ours.EQBands.Count(), 11u);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(SharedConfigFileTest, AChainAnotherProgramEmptiedStaysEmptyWhenWeSaveSomethingElse) {
  const std::string path = data_.File("player.ini");
  TPlayerIni first(data_.Path());
  first.MicDSPList.Add().DispName = "Voice";
  first.Save(data_.Path());

  TPlayerIni ours(data_.Path());
  ours.Read(data_.Path());
  TPlayerIni theirs(data_.Path());
  theirs.Read(data_.Path());
  theirs.MicDSPList.Clear();
  theirs.Save(data_.Path());

  ours.VTBedLevel = -3;
  ours.Save(data_.Path());
  TPlayerIni reread(data_.Path());
  reread.Read(data_.Path());
  EXPECT_EQ(reread.MicDSPList.Count(), 0u);
  EXPECT_EQ(reread.VTBedLevel, -3);
  EXPECT_EQ(ours.MicDSPList.Count(), 0u);
}

}  // namespace
}  // namespace linkdesk
