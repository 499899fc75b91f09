/*
 * Tests the plug-in file search and the VST folder setting helpers. FindPluginFiles names matching
 * entries of one folder, and FindPluginFilesBelow adds subfolders by their relative path. Both
 * match the mask regardless of case and accept links to files, but skip directories, links to
 * folders and broken links. VSTFolderFromLines, VSTFolderLines and VSTFolderText convert between
 * stored lines and the folder used or shown. The name helpers compare file names across scripts
 * and split off the last path part.
 */
#include "effects/plugins/PluginFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/TempDir.h"
#include "util/text/NameCompare.h"

namespace linkdesk {
namespace {

using test::TempDir;
using test::WriteFile;

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

class PluginFilesTest : public ::testing::Test {
 protected:
  // The tree mixes matching, hidden, differently cased and non-matching files with directories and
  // symlinks named like plug-ins. These include a link to a folder and one to a missing target.
  void SetUp() override {
    namespace fs = std::filesystem;
    for (const char* name : {"dsp_echo.dll", "DSP_Loud.DLL", "echo.so", ".hidden.so", "readme.txt",
                             "dsp_.dll.txt", "sub/dsp_deep.dll", "sub/inner/deep.so"}) {
      fs::create_directories(fs::path(dir.File(name)).parent_path());
      WriteFile(dir.File(name), "x");
    }
    fs::create_directories(dir.File("dsp_folder.dll"));
    fs::create_directories(dir.File("folder.so"));
    fs::create_symlink(dir.File("dsp_echo.dll"), dir.File("dsp_link.dll"));
    fs::create_symlink(dir.File("echo.so"), dir.File("link.so"));
    fs::create_symlink(dir.File("sub"), dir.File("folderlink.so"));
    fs::create_symlink(dir.File("missing"), dir.File("broken.so"));
  }

  TempDir dir;
};

TEST_F(PluginFilesTest, FindsMatchingFilesOfTheFolderOnlyIgnoringCase) {
  // Found names are appended, so the existing entry stays.
  std::vector<std::string> found = {"kept"};
  FindPluginFiles(dir.Path(), kDSPPluginMask, found);
  EXPECT_EQ(Sorted(found), Sorted({"kept", "dsp_echo.dll", "DSP_Loud.DLL", "dsp_link.dll"}));

  found.clear();
  FindPluginFiles(dir.Path(), kVSTPluginMask, found);
  // Hidden files match, while the folder, the folder link and the broken link named *.so do not.
  EXPECT_EQ(Sorted(found), Sorted({"echo.so", ".hidden.so", "link.so"}));
}

TEST_F(PluginFilesTest, TheSearchBelowAFolderNamesFilesOfSubfoldersByTheirRelativePath) {
  std::vector<std::string> found;
  FindPluginFilesBelow(dir.Path(), kVSTPluginMask, found);
  // Subfolder results carry their relative path, and the linked folder folderlink.so is not
  // walked.
  EXPECT_EQ(Sorted(found), Sorted({"echo.so", ".hidden.so", "link.so", "sub/inner/deep.so"}));

  found.clear();
  FindPluginFilesBelow(dir.Path(), kDSPPluginMask, found);
  EXPECT_EQ(Sorted(found),
            Sorted({"dsp_echo.dll", "DSP_Loud.DLL", "dsp_link.dll", "sub/dsp_deep.dll"}));
}

TEST_F(PluginFilesTest, AMissingFolderOrAFileInPlaceOfTheFolderGivesNoNames) {
  // A separator after a regular file, a missing folder and an empty string all give nothing.
  for (const std::string& folder : {dir.File("missing/"), dir.File("readme.txt/"), std::string()}) {
    std::vector<std::string> found;
    FindPluginFiles(folder, kVSTPluginMask, found);
    FindPluginFilesBelow(folder, kVSTPluginMask, found);
    EXPECT_TRUE(found.empty()) << folder;
  }
}

// An emptied VST folder box is stored as "/": the search must not walk the whole system.
TEST(PluginFilesRootTest, TheRootIsSearchedWithoutItsSubfolders) {
  for (const std::string& root : {std::string("/"), std::string("//"), std::string("/.")}) {
    std::vector<std::string> found;
    FindPluginFilesBelow(root, "*", found);
    // No result may contain a separator, so none came from a subfolder.
    for (const std::string& name : found) EXPECT_EQ(name.find('/'), std::string::npos) << name;
  }
}

TEST(VSTFolderTest, TheLinesFormOneTrimmedFolderEndingInASeparator) {
  // Blank lines are dropped, and the rest are joined with newlines, trimmed and given one trailing
  // slash.
  const struct {
    std::vector<std::string> lines;
    std::string folder;
  } cases[] = {
      {{}, ""},
      {{"", "  "}, ""},
      {{"  /usr/lib/vst  "}, "/usr/lib/vst/"},
      {{"/usr/lib/vst/"}, "/usr/lib/vst/"},
      {{"", "/opt/vst", ""}, "/opt/vst/"},
      {{"/opt", "vst"}, "/opt\nvst/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VSTFolderFromLines(c.lines), c.folder) << ::testing::PrintToString(c.lines);
  }
}

TEST(VSTFolderTest, ATypedFolderIsStoredAsOneTrimmedLineEndingInASeparator) {
  const struct {
    std::string typed;
    std::string line;
  } cases[] = {
      {"", "/"},
      {" \t\r\n ", "/"},
      {"  /opt/vst \r\n", "/opt/vst/"},
      {"/opt/vst/", "/opt/vst/"},
      {"relative dir", "relative dir/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VSTFolderLines(c.typed), std::vector<std::string>{c.line}) << c.typed;
    // What the dialog shows again for the stored line: the folder as typed, trimmed.
    EXPECT_EQ(VSTFolderText(VSTFolderLines(c.typed)), c.line) << c.typed;
  }
  // Blank lines around the stored one are dropped and the rest is trimmed, with no separator
  // added.
  EXPECT_EQ(VSTFolderText({"", " /opt/vst ", ""}), "/opt/vst");
}

TEST(NameCompareTest, FileNamesCompareIgnoringCaseInEveryScript) {
  EXPECT_TRUE(SameTextIgnoringCase("Reverb.SO", "reverb.so"));
  EXPECT_TRUE(SameTextIgnoringCase("Äquator.so", "äQUATOR.so"));
  EXPECT_TRUE(SameTextIgnoringCase("ΣΟΦΊΑ.so", "σοφία.so"));
  EXPECT_TRUE(SameTextIgnoringCase("\xC4q.so", "äq.so"));  // Windows-1252 Ä
  EXPECT_FALSE(SameTextIgnoringCase("reverb.so", "reverb2.so"));
  EXPECT_FALSE(SameTextIgnoringCase("a.so", "b.so"));
  // FileNamePart splits at either a backslash or a slash.
  EXPECT_EQ(FileNamePart("C:\\VST\\Reverb.dll"), "Reverb.dll");
  EXPECT_EQ(FileNamePart("/usr/lib/vst/lsp/comp.so"), "comp.so");
  EXPECT_EQ(FileNamePart("plain.so"), "plain.so");
}

}  // namespace
}  // namespace linkdesk
