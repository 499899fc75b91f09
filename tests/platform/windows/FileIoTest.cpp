/*
 * Tests the file helpers on Windows inside a temporary folder: atomic writes and copies under
 * non-ASCII names, the errors thrown for missing files and folders, looking at and removing files,
 * and putting a new file in place while another handle holds it. Paths are passed as UTF-8 and
 * converted by Utf8Path, so each test also checks the round trip to the system's UTF-16 names.
 */
#include "settings/FileIo.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "settings/platform/windows/PutInPlace.h"
#include "support/TempDir.h"
#include "util/Utf8Path.h"
#include "util/platform/windows/WideText.h"

namespace linkdesk {
namespace {

using test::TempDir;

// Returns the entry names in UTF-8 in directory order, which is unspecified, so callers sort
// before they compare.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Utf8Path(folder))) {
    names.push_back(PathUtf8(entry.path().filename()));
  }
  return names;
}

TEST(WindowsFileIoTest, SavesReplacesAndReadsUnderUnicodeNames) {
  TempDir dir;
  // The trailing backslash lets the folder serve as a prefix for the file names below it.
  const std::string folder = dir.File("D\xc3\xa4ten \xd0\xb6\\");  // "Däten ж"
  std::filesystem::create_directory(Utf8Path(folder));
  const std::string path = folder + "s\xc3\xa9ttings.ini";

  WriteFileAtomically(path, "first\r\n");
  EXPECT_EQ(ReadWholeFile(path), "first\r\n");
  WriteFileAtomically(path, std::string(200000, 'x'));
  EXPECT_EQ(ReadWholeFile(path), std::string(200000, 'x'));
  CopyFileAtomically(path, path + ".bak");
  EXPECT_EQ(ReadWholeFile(path + ".bak"), std::string(200000, 'x'));

  // No temporary file is left behind, and the names are the UTF-16 forms of the UTF-8 ones.
  std::vector<std::string> entries = FolderEntries(folder);
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"s\xc3\xa9ttings.ini", "s\xc3\xa9ttings.ini.bak"}));
  // Building the path from wide literals checks the stored name independently of the UTF-8
  // conversion used to write it.
  EXPECT_TRUE(
      std::filesystem::exists(Utf8Path(dir.Path()) / L"D\u00e4ten \u0436" / L"s\u00e9ttings.ini"));
}

TEST(WindowsFileIoTest, FailuresCarryTheKindAndTheSystemsMessage) {
  TempDir dir;
  test::WriteFile(dir.File("plain"), "x");
  struct Case {
    const char* label;
    std::string path;
    int errorNumber;
  };
  // A path through a plain file is expected to give ENOENT too, the same code as a missing folder.
  for (const Case& c : {Case{"missing file", dir.File("missing.ini"), ENOENT},
                        Case{"missing folder", dir.File("none\\missing.ini"), ENOENT},
                        Case{"below a file", dir.File("plain\\settings.ini"), ENOENT}}) {
    try {
      ReadWholeFile(c.path);
      ADD_FAILURE() << c.label << ": no error";
    } catch (const EFileIoError& error) {
      EXPECT_EQ(error.ErrorNumber(), c.errorNumber) << c.label;
      EXPECT_EQ(std::string(error.what()),
                "Cannot open file \"" + c.path + "\". " + error.SystemMessage())
          << c.label;
      EXPECT_EQ(error.SystemMessage().back(), ')') << error.SystemMessage();
    }
    // LookAt reports each of these paths as missing instead of throwing, whichever part of the
    // path is absent.
    EXPECT_EQ(LookAt(c.path, SymlinkRule::Follow), PathState::Missing) << c.label;
  }
  try {
    // A write into a missing folder fails with the "Cannot create file" message, not the "Cannot
    // open file" one that reading gives.
    WriteFileAtomically(dir.File("none\\settings.ini"), "x");
    ADD_FAILURE() << "no error";
  } catch (const EFileIoError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("Cannot create file \"")) << error.what();
  }
}

TEST(WindowsFileIoTest, LooksAtAndRemovesFiles) {
  TempDir dir;
  const std::string path = dir.File("preset.eqp");
  test::WriteFile(path, "x");
  for (const SymlinkRule rule : {SymlinkRule::Follow, SymlinkRule::Refuse}) {
    EXPECT_EQ(LookAt(path, rule), PathState::Exists);
    EXPECT_EQ(LookAt(dir.Path(), rule), PathState::Exists);
  }
  EXPECT_TRUE(RemoveFile(path));
  EXPECT_EQ(LookAt(path, SymlinkRule::Refuse), PathState::Missing);
  // Removing a file that is already gone returns false instead of throwing.
  EXPECT_FALSE(RemoveFile(path));
}

// Another program (a virus scanner, an indexer) holding the new file open without sharing keeps it
// from being put in place. The old file stays as it was; when it is gone already (as ReplaceFileW
// leaves it when it fails half-way), the new file is the only copy and is never removed.
TEST(WindowsFileIoTest, AHeldNewFileNeverLosesTheLastCopy) {
  TempDir dir;
  const std::string path = dir.File("setup.ini");
  const std::string temporaryPath = dir.File("setup.ini.~new");
  // The first pass deletes its old file at the end, so the second pass starts with no old file and
  // only the temporary file on disk.
  for (const bool oldFileThere : {true, false}) {
    SCOPED_TRACE(oldFileThere ? "old file there" : "old file gone");
    if (oldFileThere) test::WriteFile(path, "old\r\n");
    test::WriteFile(temporaryPath, "new\r\n");
    // Share mode 0 refuses every other open of the temporary file until CloseHandle.
    const HANDLE holder = CreateFileW(WideFromUtf8(temporaryPath).c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    try {
      PutInPlace(temporaryPath, path);
      ADD_FAILURE() << "no error";
    } catch (const EFileIoError& error) {
      EXPECT_EQ(error.ErrorNumber(), EACCES);
      // The message names the temporary path only when the old file is absent, since the temporary
      // file is then the only copy.
      EXPECT_EQ(std::string(error.what()).find(temporaryPath) != std::string::npos, !oldFileThere)
          << error.what();
    }
    CloseHandle(holder);
    if (oldFileThere) {
      EXPECT_EQ(ReadWholeFile(path), "old\r\n");
      ASSERT_TRUE(RemoveFile(path));
    } else {
      EXPECT_EQ(LookAt(path, SymlinkRule::Refuse), PathState::Missing);
      EXPECT_EQ(ReadWholeFile(temporaryPath), "new\r\n");
    }
  }
}

}  // namespace
}  // namespace linkdesk
