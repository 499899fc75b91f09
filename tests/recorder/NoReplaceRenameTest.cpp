/*
 * Tests RenameNoReplace with the system call (a null call) and with a call that refuses the flag,
 * which forces the link-and-unlink fallback. Either way an existing target yields false and leaves
 * both files, a free target is moved to, and any other failure throws std::system_error with the
 * errno.
 */
#include "recorder/NoReplaceRename.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "support/TempDir.h"

namespace linkdesk {
namespace {

// What NFS and some FUSE file systems answer to RENAME_NOREPLACE.
int RenameWithoutNoReplace(int, const char*, int, const char*, unsigned) {
  // EINVAL is the answer that sends RenameNoReplace to its fallback.
  errno = EINVAL;
  return -1;
}

TEST(NoReplaceRenameTest, RenamesButNeverReplacesWithTheSystemCallOrItsFallback) {
  struct Case {
    const char* name;
    TRenameCall call;
  };
  for (const Case& c :
       {Case{"renameat2", nullptr}, Case{"link and unlink", &RenameWithoutNoReplace}}) {
    SCOPED_TRACE(c.name);
    test::TempDir folder;
    const std::string take = folder.File("VT.flac.part");
    const std::string target = folder.File("VT.flac");
    test::WriteFile(take, "take");

    test::WriteFile(target, "another take");
    // The target exists: false, with both files unchanged.
    EXPECT_FALSE(RenameNoReplace(take, target, c.call));
    EXPECT_EQ(test::ReadFile(target), "another take");
    EXPECT_EQ(test::ReadFile(take), "take");

    std::filesystem::remove(target);
    EXPECT_TRUE(RenameNoReplace(take, target, c.call));
    EXPECT_EQ(test::ReadFile(target), "take");
    EXPECT_FALSE(std::filesystem::exists(take));

    // Any other failure is raised with the system's code, the fallback's too.
    try {
      // A missing source is not an existing target, so it throws with ENOENT.
      RenameNoReplace(folder.File("gone.part"), folder.File("gone"), c.call);
      ADD_FAILURE() << "no error";
    } catch (const std::system_error& error) {
      EXPECT_EQ(error.code().value(), ENOENT);
    }
  }
}

}  // namespace
}  // namespace linkdesk
