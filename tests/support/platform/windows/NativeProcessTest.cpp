// The host's native programs started from a test under Wine: arguments and environment reach
// them unchanged (none of it is read as script text), files reach them by their Unix paths, and
// the exit status comes back, also of a program that had to be stopped.

#include "NativeProcess.h"

#include <gtest/gtest.h>

namespace linkdesk::test {
namespace {

TEST(NativeProcessTest, ArgumentsEnvironmentAndFilesReachTheProgramAndItsStatusComesBack) {
  TempDir dir;
  WriteFile(dir.File("note.txt"), "from Windows\n");
  NativeProcess program({"/bin/sh", "-c",
                         "cat \"$1\"; shift; printf '[%s]\\n' \"$@\"; echo \"$LINKDESK_NOTE\"; "
                         "exit 3",
                         "sh", UnixPath(dir.File("note.txt")), "two  words", R"(a"b)",
                         R"(C:\Music\)", "", "Caf\xC3\xA9", "$HOME `id` ; exit 9"},
                        {"LINKDESK_NOTE=an added  entry"});
  EXPECT_EQ(program.Wait(), 3);
  EXPECT_EQ(program.Output(),
            "from Windows\n[two  words]\n[a\"b]\n[C:\\Music\\]\n[]\n[Caf\xC3\xA9]\n"
            "[$HOME `id` ; exit 9]\nan added  entry\n");
}

TEST(NativeProcessTest, StopEndsAProgramThatRunsOn) {
  NativeProcess program({"/bin/sh", "-c", "echo ready; exec sleep 600"});
  EXPECT_EQ(program.FirstLine(), "ready");
  EXPECT_EQ(program.Stop(), 128 + 15);  // SIGTERM, as the shell reports it
}

}  // namespace
}  // namespace linkdesk::test
