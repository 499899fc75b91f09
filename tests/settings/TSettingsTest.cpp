/*
 * Tests that TSettings reads and saves settings.ini in a data folder, protecting the password
 * through a KeyFileProtector over a key file and a machine id file below a temporary folder.
 * Errors reach the user as message boxes, which MessageBoxRecorder captures. Each test builds its
 * own fixture, so the key file and settings.ini start absent and no boxes are recorded. Read and
 * Save take the folder and the protector on every call. The tests chain Save, direct file edits
 * and Read to check what reaches disk and what comes back. The last test covers creating and
 * freeing the global ConnectionSettings.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "settings/ConnectionSettings.h"
#include "settings/TSettings.h"
#include "settings/platform/linux/KeyFileProtector.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::MessageBoxRecorder;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// A data folder and a per-user key below one temporary folder, with a machine id of our own.
class TSettingsTest : public testing::Test {
 protected:
  // Writes the machine id file the protector reads and creates the data folder; the key's folder
  // is left absent, so the first Protect call has to create it.
  TSettingsTest() {
    WriteFile(dir_.File("machine-id"), "0123456789abcdef0123456789abcdef\n");
    ::mkdir(dir_.File("data").c_str(), 0755);
  }

  // The trailing slash matters: Read and Save join settings.ini straight onto this path, as the
  // message in SaveFailureIsShownOnce shows with plain/settings.ini.
  std::string DataFolder() const { return dir_.File("data/"); }
  std::string SettingsFile() const { return dir_.File("data/settings.ini"); }
  std::string KeyFile() const { return dir_.File("config/Quillmark/Linkdesk/protect.key"); }
  // A fresh protector on each call; all protectors over these two paths share one key file, which
  // is why a value saved by one can be opened by the next.
  KeyFileProtector Protector() const {
    return KeyFileProtector(KeyFile(), dir_.File("machine-id"));
  }

  TempDir dir_;
  // Captures the boxes shown by the code under test, so tests can check their text, caption, flags
  // and count.
  MessageBoxRecorder boxes_;
};

const std::string kSample =
    "object TSettings\r\n"
    "  Server = '192.0.2.10'\r\n"
    "  TLS = True\r\n"
    "  Port = 9000\r\n"
    "  User = 'studio'\r\n"
    "  Pass = 'plain secret'\r\n"
    "  Extra = 5\r\n"
    "  PlaylistCols = <\r\n"
    "    item\r\n"
    "      Width = 60\r\n"
    "      Pos = 0\r\n"
    "      Visible = True\r\n"
    "    end>\r\n"
    "end\r\n";

// With no settings.ini, Read leaves every field at its default and shows nothing: a first start is
// not an error.
TEST_F(TSettingsTest, NoFileLeavesEmptySettingsWithoutMessage) {
  TSettings settings;
  settings.Read(DataFolder(), Protector());
  EXPECT_EQ(settings.Server, "");
  EXPECT_EQ(settings.Port, 0);
  EXPECT_FALSE(settings.TLS);
  EXPECT_EQ(settings.PlaylistCols.Count(), 0u);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// Reads the older plain Pass, then checks that Save drops it for a PassProtected line and that a
// second Read opens that line again.
TEST_F(TSettingsTest, OlderPlainPasswordIsReadAndSavedProtected) {
  WriteFile(SettingsFile(), kSample);
  TSettings settings;
  settings.Read(DataFolder(), Protector());
  EXPECT_EQ(settings.Server, "192.0.2.10");
  EXPECT_TRUE(settings.TLS);
  EXPECT_EQ(settings.Port, 9000);
  EXPECT_EQ(settings.User, "studio");
  EXPECT_EQ(settings.Pass, "plain secret");
  ASSERT_EQ(settings.PlaylistCols.Count(), 1u);
  EXPECT_EQ(settings.PlaylistCols.Items(0).Width, 60);

  settings.Save(DataFolder(), Protector());
  const std::string saved = ReadFile(SettingsFile());
  // Neither the Pass key nor any part of the secret may reach the disk in clear text.
  EXPECT_EQ(saved.find("Pass ="), std::string::npos);
  EXPECT_EQ(saved.find("secret"), std::string::npos);
  // PassProtected takes the place Pass had: directly after User, with the same indent and CRLF
  // ending, and before the column list.
  const size_t user = saved.find("  User = 'studio'\r\n  PassProtected = ");
  ASSERT_NE(user, std::string::npos) << saved;
  EXPECT_LT(user, saved.find("  PlaylistCols = <"));

  TSettings again;
  again.Read(DataFolder(), Protector());
  EXPECT_EQ(again.Pass, "plain secret");
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// Saving a password creates the key file with mode 0600 and 32 bytes, its folder with 0700 and
// settings.ini with 0600; masking with 0777 drops the file type bits of st_mode.
TEST_F(TSettingsTest, KeyFileIsPrivate) {
  TSettings settings;
  settings.Pass = "pw";
  settings.Save(DataFolder(), Protector());
  struct stat status {};
  ASSERT_EQ(::stat(KeyFile().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_EQ(status.st_size, 32);
  ASSERT_EQ(::stat(dir_.File("config/Quillmark/Linkdesk").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(SettingsFile().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// The PassProtected line of a saved settings text.
std::string PassProtectedLine(const std::string& text) {
  // Finds the line by its two-space indent; when it is missing the result is empty, which callers
  // use to tell that no protected password was written.
  const size_t start = text.find("  PassProtected = ");
  if (start == std::string::npos) return {};
  // The line ends before its '\n' and so keeps the '\r'; when no '\n' follows, npos minus start
  // exceeds the length and substr takes the rest of the text.
  return text.substr(start, text.find('\n', start) - start);
}

// Walks one key file through a change of owner. Read refuses it and shows the chown and chmod
// commands. Save keeps the stored PassProtected value while Pass is empty, but refuses to protect
// a new password. Once the owner is restored, Read opens the old password again.
TEST_F(TSettingsTest, AKeyFileOfAnotherUserIsRefusedWithTheFixAndThePasswordKept) {
  TSettings first;
  first.Server = "host";
  first.Pass = "pw";
  first.Save(DataFolder(), Protector());
  const std::string saved = ReadFile(SettingsFile());
  ASSERT_NE(PassProtectedLine(saved), "");

  // Restored from another account's backup: the key belongs to someone else now.
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  // Handing a file to another user needs root, so this part only passes when the test runs with
  // that privilege.
  ASSERT_EQ(::chown(KeyFile().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  TSettings settings;
  settings.Read(DataFolder(), Protector());
  EXPECT_EQ(settings.Server, "host");
  // The other settings still load; only the password is left empty.
  EXPECT_EQ(settings.Pass, "");
  const std::string key = "\"" + KeyFile() + "\"";
  const std::string me = ::getpwuid(::geteuid())->pw_name;
  // The message quotes the key path and names the effective user, so both commands can be pasted
  // as they stand.
  const std::string refusal = "The key file " + key +
                              " belongs to another user. Make it this user's and private: chown " +
                              me + " " + key + " && chmod 600 " + key;
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Error loading settings: " + refusal + ".");
  EXPECT_EQ(boxes_.Boxes()[0].caption, "Error");

  // The close stores the columns; the save keeps the password that couldn't be opened.
  settings.PlaylistCols.Add().Width = 60;
  settings.Save(DataFolder(), Protector());
  const std::string kept = ReadFile(SettingsFile());
  // Pass is empty after the refusal, yet the saved PassProtected line matches the earlier one
  // exactly: Save writes the unopened value back instead of dropping it.
  EXPECT_EQ(PassProtectedLine(kept), PassProtectedLine(saved));
  EXPECT_NE(kept.find("Width = 60"), std::string::npos);

  // A new password can't be protected with that key: the file stays as it is.
  settings.Pass = "typed";
  // Save now needs the key to protect the typed password, so it shows a second box and leaves the
  // file exactly as it was.
  settings.Save(DataFolder(), Protector());
  ASSERT_EQ(boxes_.Boxes().size(), 2u);
  EXPECT_EQ(boxes_.Boxes()[1].text, "Error saving settings: " + refusal + ".");
  EXPECT_EQ(ReadFile(SettingsFile()), kept);

  // Once the key is repaired, the password is back.
  ASSERT_EQ(::chown(KeyFile().c_str(), ::geteuid(), ::getegid()), 0);
  TSettings repaired;
  repaired.Read(DataFolder(), Protector());
  EXPECT_EQ(repaired.Pass, "pw");
  // Still two boxes: the key with its owner restored is accepted without any message.
  EXPECT_EQ(boxes_.Boxes().size(), 2u);
}

// A key file that group or others can read is not refused: Read narrows it to 0600, and the
// password still opens.
TEST_F(TSettingsTest, AKeyFileOthersCanReadIsMadePrivate) {
  TSettings first;
  first.Pass = "pw";
  first.Save(DataFolder(), Protector());
  ASSERT_EQ(::chmod(KeyFile().c_str(), 0644), 0);
  TSettings settings;
  settings.Read(DataFolder(), Protector());
  EXPECT_EQ(settings.Pass, "pw");
  struct stat status {};
  ASSERT_EQ(::stat(KeyFile().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// A PassProtected value is tied to both the key file and the machine id: with either one changed,
// Read leaves Pass empty and shows no message.
TEST_F(TSettingsTest, ProtectedPasswordThatCantBeOpenedIsIgnored) {
  TSettings settings;
  settings.Pass = "pw";
  settings.Save(DataFolder(), Protector());
  const std::string saved = ReadFile(SettingsFile());

  WriteFile(dir_.File("other-id"), "fedcba9876543210fedcba9876543210\n");
  const KeyFileProtector otherUser(dir_.File("other/protect.key"), dir_.File("machine-id"));
  const KeyFileProtector otherMachine(KeyFile(), dir_.File("other-id"));
  // Protect creates a missing key file on first use; calling it on otherUser gives that protector
  // its own key under other/.
  Protector().Protect("make sure the other key exists");
  otherUser.Protect("x");
  for (const PasswordProtector* protector : {&otherUser, &otherMachine}) {
    TSettings read;
    read.Read(DataFolder(), *protector);
    EXPECT_EQ(read.Pass, "");
  }

  // With a plain Pass beside it, the plain one is used.
  WriteFile(SettingsFile(), saved.substr(0, saved.size() - 5) + "  Pass = 'old'\r\nend\r\n");
  TSettings fallback;
  fallback.Read(DataFolder(), otherUser);
  // When PassProtected can't be opened, the plain Pass beside it is the value used.
  EXPECT_EQ(fallback.Pass, "old");

  // Both a protected value cut to 20 characters and a text that isn't base64 make Unprotect return
  // nullopt.
  const std::string damaged = Protector().Protect("pw").substr(0, 20);
  EXPECT_EQ(Protector().Unprotect(damaged), std::nullopt);
  EXPECT_EQ(Protector().Unprotect("not base64 at all!"), std::nullopt);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// With Pass empty, Save writes no password line of either kind and never creates the key file.
TEST_F(TSettingsTest, EmptyPasswordWritesNeitherPassNorKey) {
  TSettings settings;
  settings.Server = "host";
  settings.Save(DataFolder(), Protector());
  const std::string saved = ReadFile(SettingsFile());
  EXPECT_EQ(saved.find("Pass"), std::string::npos);
  EXPECT_FALSE(std::ifstream(KeyFile()).good());
}

// A settings.ini cut short is reported with the line where end was expected, and Read applies none
// of the fields it had already parsed.
TEST_F(TSettingsTest, SyntaxErrorIsShownAndNothingApplied) {
  WriteFile(SettingsFile(), kSample.substr(0, kSample.size() - 5));
  TSettings settings;
  settings.Read(DataFolder(), Protector());
  EXPECT_EQ(settings.Server, "");
  EXPECT_EQ(settings.Pass, "");
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Error loading settings: \"end\" expected on line 14.");
  EXPECT_EQ(boxes_.Boxes()[0].caption, "Error");
  // The box carries the error icon flag.
  EXPECT_EQ(boxes_.Boxes()[0].flags, MB_ICONERROR);
}

// After a load error the damaged file stays on disk until the user changes something: a new column
// layout alone leaves it as it is, while a changed Server or Pass replaces it.
TEST_F(TSettingsTest, AFileOneLineShortIsReplacedOnlyByTypedSettings) {
  const std::string shortFile = kSample.substr(0, kSample.size() - 5);
  WriteFile(SettingsFile(), shortFile);
  TSettings settings;
  settings.Read(DataFolder(), Protector());
  ASSERT_EQ(boxes_.Boxes().size(), 1u);

  // The window's close stores the column layout; that alone doesn't replace the file.
  settings.PlaylistCols.Add().Width = 90;
  settings.Save(DataFolder(), Protector());
  EXPECT_EQ(ReadFile(SettingsFile()), shortFile);

  // Settings typed in the dialog do.
  {
    // Server is changed under Monitor, as the dialog does; this change is enough for Save to
    // replace the short file.
    const std::lock_guard lock(settings.Monitor);
    settings.Server = "studio.example";
  }
  settings.Save(DataFolder(), Protector());
  TSettings again;
  again.Read(DataFolder(), Protector());
  EXPECT_EQ(again.Server, "studio.example");
  ASSERT_EQ(again.PlaylistCols.Count(), 1u);
  // The column width added earlier is saved as well once the file is replaced.
  EXPECT_EQ(again.PlaylistCols.Items(0).Width, 90);

  // A typed password alone does too.
  WriteFile(SettingsFile(), shortFile);
  TSettings typed;
  typed.Read(DataFolder(), Protector());
  typed.Pass = "new";
  typed.Save(DataFolder(), Protector());
  TSettings withPassword;
  withPassword.Read(DataFolder(), Protector());
  EXPECT_EQ(withPassword.Pass, "new");
  // Only the two failed loads show boxes; the saves that replace the file show none.
  EXPECT_EQ(boxes_.Boxes().size(), 2u);
}

// A Save into a "folder" that is really a plain file fails. One box shows the full file path and
// the system's reason.
TEST_F(TSettingsTest, SaveFailureIsShownOnce) {
  WriteFile(dir_.File("plain"), "x");
  TSettings settings;
  settings.Pass = "pw";
  settings.Save(dir_.File("plain/"), Protector());
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Error saving settings: Cannot create file \"" +
                                        dir_.File("plain/settings.ini") + "\". Not a directory.");
  EXPECT_EQ(boxes_.Boxes()[0].caption, "Error");
  EXPECT_EQ(boxes_.Boxes()[0].flags, MB_ICONERROR);
}

// Two threads, each with its own protector, call Protect at the same moment on a missing key file.
// Both results must open with a later protector, so both threads used one key.
TEST_F(TSettingsTest, ProgramsStartingTogetherAgreeOnOneKey) {
  std::string first;
  std::string second;
  std::thread one([&] { first = Protector().Protect("one"); });
  std::thread two([&] { second = Protector().Protect("two"); });
  one.join();
  two.join();
  EXPECT_EQ(Protector().Unprotect(first), "one");
  EXPECT_EQ(Protector().Unprotect(second), "two");
}

// InitConnectionSettings creates the global with empty fields; DoneConnectionSettings frees it and
// resets the pointer to null.
TEST(ConnectionSettings, CreatedEmptyAndFreed) {
  InitConnectionSettings();
  ASSERT_NE(ConnectionSettings, nullptr);
  EXPECT_EQ(ConnectionSettings->Server, "");
  DoneConnectionSettings();
  EXPECT_EQ(ConnectionSettings, nullptr);
}

}  // namespace
}  // namespace linkdesk
