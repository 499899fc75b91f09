/*
 * Checks how GetSpecialFolder maps Windows folder ids to Linux folders, each ending in a slash.
 * The application-data folder comes from XDG_CONFIG_HOME when it is set, non-empty and absolute.
 * Otherwise it is HOME plus ".config/", and without HOME it is the home folder from the user
 * database. The two shared folders are fixed paths, and unknown ids give an empty string.
 */
#include <gtest/gtest.h>

#include <optional>

#include "support/EnvironmentOverride.h"
#include "util/SpecialFolders.h"

namespace linkdesk {
namespace {

struct AppDataCase {
  std::optional<std::string> xdgConfigHome;
  std::optional<std::string> home;
  std::string expected;
};

TEST(SpecialFoldersTest, AppDataFollowsXdgConfigHomeThenHome) {
  const AppDataCase cases[] = {
      {"/srv/conf", "/home/dj", "/srv/conf/"},
      {"/srv/conf/", "/home/dj", "/srv/conf/"},
      {std::nullopt, "/home/dj", "/home/dj/.config/"},
      {"", "/home/dj/", "/home/dj/.config/"},
      {"relative/conf", "/home/dj", "/home/dj/.config/"},  // relative values are invalid
  };
  for (const AppDataCase& c : cases) {
    // Both overrides live for one iteration only; std::nullopt leaves the variable unset for that
    // case.
    test::EnvironmentOverride xdg("XDG_CONFIG_HOME", c.xdgConfigHome);
    test::EnvironmentOverride home("HOME", c.home);
    EXPECT_EQ(GetSpecialFolder(CSIDL_APPDATA), c.expected)
        << "XDG_CONFIG_HOME=" << c.xdgConfigHome.value_or("(unset)");
  }
}

TEST(SpecialFoldersTest, AppDataWithoutHomeUsesTheUserDatabase) {
  test::EnvironmentOverride xdg("XDG_CONFIG_HOME", std::nullopt);
  test::EnvironmentOverride home("HOME", std::nullopt);
  // The user database gives a different home folder on each machine, so only the form of the
  // result is checked.
  const std::string folder = GetSpecialFolder(CSIDL_APPDATA);
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  EXPECT_TRUE(folder.ends_with("/.config/")) << folder;
}

TEST(SpecialFoldersTest, FixedFoldersAndUnknownIds) {
  EXPECT_EQ(GetSpecialFolder(CSIDL_COMMON_APPDATA), "/var/lib/");
  EXPECT_EQ(GetSpecialFolder(CSIDL_PROGRAM_FILES), "/usr/lib/");
  EXPECT_EQ(GetSpecialFolder(0x0005), "");  // "My Documents": not a folder we map
  EXPECT_EQ(GetSpecialFolder(-1), "");
}

}  // namespace
}  // namespace linkdesk
