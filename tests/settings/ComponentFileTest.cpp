/*
 * Checks saving, loading, backing up and restoring component files on disk, with TAllKinds as the
 * component. A save is expected to replace its target in one step, keep the target's permissions,
 * keep the old content when a write fails, and leave no extra entry in the folder. Failures arrive
 * as EFileStreamError carrying the path and the system reason, or, from BackupFile and
 * RestoreFromBackup, as message boxes captured by MessageBoxRecorder. A parameter table lists the
 * cases in which RestoreFromBackup replaces a file with its .bak copy.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "AllKindsComponent.h"
#include "settings/ComponentFile.h"
#include "settings/SettingsTextWriter.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::ReadFile;
using test::TAllKinds;
using test::TempDir;
using test::WriteFile;

// Counts every entry in the folder, so a count of 1 proves that a save left no temporary file
// beside its target.
size_t EntriesIn(const std::string& folder) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(ComponentFile, SaveWritesTheTextAndLoadReadsItBack) {
  TempDir dir;
  TAllKinds object;
  object.Title = "saved";
  object.Items.Add().Width = 4;
  SaveComponentToFile(object, dir.File("a.ini"));
  // The file holds exactly the text that WriteComponentText produces for the object.
  EXPECT_EQ(ReadFile(dir.File("a.ini")), WriteComponentText(object));
  EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file is left behind";

  TAllKinds loaded;
  LoadComponentFromFile(loaded, dir.File("a.ini"));
  EXPECT_EQ(loaded.Title, "saved");
  ASSERT_EQ(loaded.Items.Count(), 1u);
}

TEST(ComponentFile, SaveKeepsThePermissionsOfTheFileItReplaces) {
  TempDir dir;
  WriteFile(dir.File("a.ini"), "old");
  ASSERT_EQ(::chmod(dir.File("a.ini").c_str(), 0640), 0);
  TAllKinds object;
  SaveComponentToFile(object, dir.File("a.ini"));
  struct stat status {};
  ASSERT_EQ(::stat(dir.File("a.ini").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST(ComponentFile, SaveThatFailsPartWayKeepsTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("a.ini");
  WriteFile(path, "previous content");

  // A child limited to 4 KiB per file: the write of the 64 KiB text fails with EFBIG.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, crossing the 4096-byte limit makes the write fail with EFBIG instead
    // of killing the child. The 65536-byte title makes the text cross that limit.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    TAllKinds object;
    object.Title = std::string(65536, 'z');
    try {
      SaveComponentToFile(object, path);
    } catch (const EFileStreamError& error) {
      const std::string message = error.what();
      // The child exits with 0 only when the error names both the path and the system reason, and
      // with 1 when nothing was raised.
      const bool clear = message.find(path) != std::string::npos &&
                         message.find("File too large") != std::string::npos;
      ::_exit(clear ? 0 : 2);
    }
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error raised, 2: unclear message";
  // The parent, which has no file size limit, sees the old content and only the one file.
  EXPECT_EQ(ReadFile(path), "previous content");
  EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "the temporary file is removed";
}

TEST(ComponentFile, SaveBelowARegularFileRaisesWithPathAndReason) {
  TempDir dir;
  WriteFile(dir.File("plain"), "x");
  TAllKinds object;
  try {
    // The parent path is a regular file, so creating the file fails with ENOTDIR.
    SaveComponentToFile(object, dir.File("plain/a.ini"));
    FAIL() << "no error";
  } catch (const EFileStreamError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot create file \"" + dir.File("plain/a.ini") + "\". Not a directory");
  }
}

TEST(ComponentFile, LoadOfAMissingFileRaises) {
  TempDir dir;
  TAllKinds object;
  EXPECT_THROW(LoadComponentFromFile(object, dir.File("none.ini")), EFileStreamError);
}

TEST(ComponentFile, BackupCopiesAndReportsAFailedCopy) {
  TempDir dir;
  WriteFile(dir.File("a.ini"), "new");
  WriteFile(dir.File("a.ini.bak"), "older");
  test::MessageBoxRecorder boxes;
  BackupFile(dir.File("a.ini"));
  EXPECT_EQ(ReadFile(dir.File("a.ini.bak")), "new");
  EXPECT_TRUE(boxes.Boxes().empty());

  BackupFile(dir.File("missing.ini"));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  // A failed copy names the .bak path it was writing, with the system reason, and the box has no
  // caption.
  EXPECT_EQ(boxes.Boxes()[0].text,
            "Copy failed: " + dir.File("missing.ini.bak") + " (No such file or directory)");
  EXPECT_EQ(boxes.Boxes()[0].caption, "");
  EXPECT_EQ(boxes.Boxes()[0].flags, MB_ICONERROR);
}

struct RestoreCase {
  std::string label;
  std::optional<std::string> file;  // content, or no file
  std::optional<std::string> backup;
  std::optional<std::string> result;  // the file afterwards
};

// A file that reads ends with its end line. kTruncated stops before that line, so it doesn't read.
const std::string kGood = "object TSettings\r\n  Port = 1\r\nend\r\n";
const std::string kBackup = "object TSettings\r\n  Port = 2\r\nend\r\n";
const std::string kTruncated = "object TSettings\r\n  Port = 3\r\n";

class RestoreFromBackupRules : public testing::TestWithParam<RestoreCase> {};

TEST_P(RestoreFromBackupRules, ReplacesOnlyAFileThatDoesNotReadByABackupThatDoes) {
  TempDir dir;
  const std::string path = dir.File("system.ini");
  if (GetParam().file) WriteFile(path, *GetParam().file);
  if (GetParam().backup) WriteFile(path + ".bak", *GetParam().backup);
  test::MessageBoxRecorder boxes;
  const bool restored = RestoreFromBackup(path, false);
  if (GetParam().result) {
    EXPECT_EQ(ReadFile(path), *GetParam().result);
  } else {
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  // RestoreFromBackup is expected to return true exactly when the file's content afterwards
  // differs from before, with a missing file counting as no content.
  EXPECT_EQ(restored, GetParam().result != GetParam().file);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// In EmptyBackupNotUsed, with no file and an empty backup, nothing is created and false is
// returned. In NoBackupLeavesEmptyFile, the empty file stays and result equals file, so false is
// returned.
INSTANTIATE_TEST_SUITE_P(
    Table, RestoreFromBackupRules,
    testing::Values(RestoreCase{"EmptyFileRestored", "", kBackup, kBackup},
                    RestoreCase{"MissingFileRestored", std::nullopt, kBackup, kBackup},
                    RestoreCase{"TruncatedFileRestored", kTruncated, kBackup, kBackup},
                    RestoreCase{"GarbageRestored", "\xFF\xFEgarbage", kBackup, kBackup},
                    RestoreCase{"FileThatReadsKept", kGood, kBackup, kGood},
                    RestoreCase{"TruncatedBackupNotUsed", kTruncated, kTruncated, kTruncated},
                    RestoreCase{"EmptyBackupNotUsed", std::nullopt, "", std::nullopt},
                    RestoreCase{"NoBackupLeavesEmptyFile", "", std::nullopt, ""},
                    RestoreCase{"NoBackupNoFile", std::nullopt, std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<RestoreCase>& info) { return info.param.label; });

TEST(ComponentFile, RestoreThatFailsIsReportedOrRaised) {
  TempDir dir;
  // A folder where the file should be: the backup can't replace it (EISDIR).
  const std::string path = dir.File("player.ini");
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  WriteFile(path + ".bak", kBackup);

  test::MessageBoxRecorder boxes;
  EXPECT_FALSE(RestoreFromBackup(path, false));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text,
            "Unable to load file " + path +
                " (Is a directory). Failed to restore file from backup. Loading default settings.");
  EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
  EXPECT_EQ(boxes.Boxes()[0].flags, MB_ICONERROR);

  // With true, the same failure raises EFileStreamError instead, and no second box is shown.
  EXPECT_THROW(RestoreFromBackup(path, true), EFileStreamError);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
}

}  // namespace
}  // namespace linkdesk
