// Modes of the files we create and replace, and copies that meet a symbolic link.
#include "settings/FileIo.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>

#include "AllKindsComponent.h"
#include "settings/ComponentFile.h"
#include "settings/SettingsTextWriter.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::MessageBoxRecorder;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Uses lstat, so a symbolic link reports its own mode rather than its target's. The mask 07777
// keeps the permission bits together with the setuid, setgid and sticky bits.
mode_t ModeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// Sets the process umask for one scope.
class UmaskScope {
 public:
  // umask returns the mask it replaces, and the destructor puts that mask back, so the previous
  // mask returns on every exit from the scope.
  explicit UmaskScope(mode_t mask) : previous_(::umask(mask)) {}
  ~UmaskScope() { ::umask(previous_); }
  UmaskScope(const UmaskScope&) = delete;
  UmaskScope& operator=(const UmaskScope&) = delete;

 private:
  mode_t previous_;
};

// Text produced by the settings writer, so a file holding it counts as one that reads when it is
// copied or restored.
std::string ValidText() {
  test::TAllKinds object;
  object.Title = "good";
  return WriteComponentText(object);
}

std::set<std::string> NamesIn(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Runs body in a forked child and returns the child's end status.
template <typename Body>
int InChildProcess(Body body) {
  const pid_t child = ::fork();
  if (child == 0) {
    // _exit skips atexit handlers and the test framework's teardown in the child. The parent gets
    // the raw status so it can apply WIFSIGNALED or WEXITSTATUS.
    body();
    ::_exit(0);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  return status;
}

// A process killed in the middle of a save (here by the file size limit) leaves the old file and
// nothing else.
TEST(FileIo, ASaveKilledWhileWritingLeavesNothingBehind) {
  TempDir dir;
  WriteFile(dir.File("windowpos.ini"), "old");
  const std::string content(1 << 20, 'x');
  const int status = InChildProcess([&] {
    // There is no core dump, and a 4096-byte file limit leaves SIGXFSZ at its default action, so
    // writing the 1 MiB content kills the child in the middle of the write.
    const rlimit noCore{0, 0}, small{4096, 4096};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::setrlimit(RLIMIT_FSIZE, &small);
    WriteFileAtomically(dir.File("windowpos.ini"), content);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(NamesIn(dir), std::set<std::string>{"windowpos.ini"});
  EXPECT_EQ(ReadFile(dir.File("windowpos.ini")), "old");
}

TEST(FileIo, StaleTemporariesOfProcessesThatAreGoneAreRemoved) {
  // This child has already been reaped, so its id names a process that is gone.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string goneId = std::to_string(gone), runningId = std::to_string(::getpid());

  TempDir dir;
  // A removed name is a file name, then '.~', the id of a gone process, '-' and digits.
  const std::set<std::string> removed = {"windowpos.ini.~" + goneId + "-0",
                                         "settings.ini.~" + goneId + "-17"};
  // Each kept name misses one part of that pattern: it has a running process's id, a non-digit
  // counter, no counter, no id, no file name, or no dot before '~'. A directory that matches the
  // pattern is kept too.
  const std::set<std::string> kept = {
      "windowpos.ini",
      "uid.ini.~" + runningId + "-0",  // a save in progress
      "notes.~" + goneId + "-x",
      "notes.~" + goneId,
      "notes.~-0",
      ".~" + goneId + "-0",
      "notes~" + goneId + "-0",
  };
  for (const auto& name : removed) WriteFile(dir.File(name), "part");
  for (const auto& name : kept) WriteFile(dir.File(name), "keep");
  std::filesystem::create_directory(dir.File("folder.~" + goneId + "-0"));

  RemoveStaleTemporaries(dir.Path());
  std::set<std::string> expected = kept;
  expected.insert("folder.~" + goneId + "-0");
  EXPECT_EQ(NamesIn(dir), expected);
}

TEST(FileIo, NewFilesGetTheirModeWhateverTheUmaskAndReplacedFilesKeepTheirs) {
  struct Case {
    mode_t umask;
    mode_t newFileMode;
  };
  // Umask 077 would clear the group and other bits of any mode, and 022 would clear their write
  // bits, so getting the exact mode on a new file shows that the umask has no effect.
  for (const Case c : {Case{0, kPrivateFileMode}, Case{0, kSharedFileMode},
                       Case{077, kSharedFileMode}, Case{022, kPrivateFileMode}}) {
    TempDir dir;
    const UmaskScope mask(c.umask);
    test::TAllKinds object;
    SaveComponentToFile(object, dir.File("new.ini"), c.newFileMode);
    EXPECT_EQ(ModeOf(dir.File("new.ini")), c.newFileMode) << std::oct << c.umask;

    WriteFile(dir.File("old.ini"), "old");
    ASSERT_EQ(::chmod(dir.File("old.ini").c_str(), 0640), 0);
    SaveComponentToFile(object, dir.File("old.ini"), c.newFileMode);
    // Replacing a file keeps the old file's 0640 rather than applying the new-file mode.
    EXPECT_EQ(ModeOf(dir.File("old.ini")), 0640u) << std::oct << c.umask;
  }
}

TEST(FileIo, ABackupCopyOfAPrivateFileIsPrivate) {
  TempDir dir;
  WriteFile(dir.File("a.ini"), ValidText());
  ASSERT_EQ(::chmod(dir.File("a.ini").c_str(), 0600), 0);
  BackupFile(dir.File("a.ini"));
  EXPECT_EQ(ModeOf(dir.File("a.ini.bak")), 0600u);
}

TEST(FileIo, ABackupIsNeverCopiedThroughALink) {
  TempDir dir;
  TempDir elsewhere;
  const std::string path = dir.File("system.ini");
  WriteFile(path, ValidText());
  WriteFile(elsewhere.File("target"), "someone else's file");
  // The backup's place holds a link to a file in another folder. BackupFile must neither write
  // through the link nor replace it.
  ASSERT_EQ(::symlink(elsewhere.File("target").c_str(), (path + ".bak").c_str()), 0);

  MessageBoxRecorder boxes;
  BackupFile(path);
  EXPECT_EQ(ReadFile(elsewhere.File("target")), "someone else's file");
  EXPECT_TRUE(std::filesystem::is_symlink(path + ".bak"));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Copy failed: " + path + ".bak (" + path +
                                       ".bak is a symbolic link, which is not followed)");
  EXPECT_EQ(boxes.Boxes()[0].flags, MB_ICONERROR);
}

TEST(FileIo, ALinkIsNeverTheSourceOfACopy) {
  TempDir dir;
  TempDir elsewhere;
  // A private file of another program, and links to it where a backup or a file would be.
  WriteFile(elsewhere.File("secret.ini"), ValidText());
  ASSERT_EQ(::chmod(elsewhere.File("secret.ini").c_str(), 0600), 0);
  const std::string path = dir.File("player.ini");
  ASSERT_EQ(::symlink(elsewhere.File("secret.ini").c_str(), (path + ".bak").c_str()), 0);

  MessageBoxRecorder boxes;
  // A link in the backup's place is not read, yet RestoreFromBackup returns false without showing
  // a box and creates no file.
  EXPECT_FALSE(RestoreFromBackup(path, false));
  EXPECT_FALSE(std::filesystem::exists(path));

  try {
    CopyFileAtomically(path + ".bak", path);
    FAIL() << "the link was followed";
  } catch (const EFileIoError& error) {
    // ELOOP is the error number for the refused link, and the message names the path.
    EXPECT_EQ(error.ErrorNumber(), ELOOP);
    EXPECT_EQ(error.SystemMessage(), path + ".bak is a symbolic link, which is not followed");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(FileIo, ReadingThatRefusesLinksStillReadsPlainFiles) {
  TempDir dir;
  WriteFile(dir.File("plain"), "content");
  ASSERT_EQ(::symlink(dir.File("plain").c_str(), dir.File("link").c_str()), 0);
  EXPECT_EQ(ReadWholeFile(dir.File("plain"), SymlinkRule::Refuse), "content");
  // Follow reads through the link, while Refuse rejects the link but still reads the plain file.
  EXPECT_EQ(ReadWholeFile(dir.File("link"), SymlinkRule::Follow), "content");
  EXPECT_THROW(ReadWholeFile(dir.File("link"), SymlinkRule::Refuse), EFileIoError);
  // A pipe planted as a backup is refused at once instead of blocking the reader.
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  // A plain blocking open of a FIFO waits for a writer, and none exists here, so the test would
  // hang unless the pipe were rejected first.
  EXPECT_THROW(ReadWholeFile(dir.File("pipe"), SymlinkRule::Refuse), EFileIoError);
}

}  // namespace
}  // namespace linkdesk
