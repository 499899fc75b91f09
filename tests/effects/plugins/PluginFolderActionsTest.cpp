/*
 * Tests opening plug-in folders in the desktop file manager. The fixture puts a scripted xdg-open
 * first on PATH. OpenFolderInFileManager does not wait for the launcher, so WaitForReport polls
 * for the report file that the script moves into place. OpenVSTFolder asks before creating a
 * missing folder, creates it on Yes and opens it either way. Failures to create or to launch
 * appear as error boxes.
 */
#include "effects/plugins/PluginFolderActions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "config/SystemIni.h"
#include "effects/plugins/PluginSetup.h"
#include "support/EnvironmentOverride.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"
#include "util/MessageBox.h"

namespace linkdesk {
namespace {

namespace fs = std::filesystem;

// Stands in for the desktop's file manager launcher: reports its arguments, one per line.
constexpr const char* kFileManager = R"sh(#!/bin/sh
{
  echo "$0"
  for a in "$@"; do printf '[%s]\n' "$a"; done
} > "$REPORT.tmp" && mv "$REPORT.tmp" "$REPORT"
)sh";

class PluginFolderActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The boxes' texts come from the language file of the plug-in set-up.
    InitPlugins(ini_, place_.Path(), place_.Path(), 0, nullptr);
    fs::create_directory(bin_.File("bin"));
    const std::string launcher = bin_.File("bin/xdg-open");
    test::WriteFile(launcher, kFileManager);
    // The launcher must be executable for the PATH lookup to run it.
    chmod(launcher.c_str(), 0755);
  }

  // Waits a bounded number of rounds for the launcher's report (it is not waited for).
  std::string WaitForReport() const {
    // 2000 rounds of 5 ms give the launcher up to about 10 s.
    for (int attempt = 0; attempt < 2000; ++attempt) {
      if (fs::exists(report_)) return test::ReadFile(report_);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return "(no report)";
  }

  std::string Opened(const std::string& folder) const {
    // The expected report is the launcher's own path, then the folder as one bracketed argument.
    return bin_.File("bin/xdg-open") + "\n[" + folder + "]\n";
  }

  test::TempDir bin_;
  test::TempDir place_;
  // Members are built in declaration order, so the temporary folders exist before the ini, and
  // report_ is set before REPORT is exported.
  TSystemIni ini_{place_.File("program/"), place_.Path()};
  std::string report_ = bin_.File("report.txt");
  test::EnvironmentOverride reportVariable_{"REPORT", report_};
  test::EnvironmentOverride path_{"PATH", bin_.File("bin") + ":/usr/bin:/bin"};
};

TEST_F(PluginFolderActionsTest, AFolderOpensInTheFileManagerAsOneArgument) {
  // Blanks and quotes must reach the launcher unchanged, as one argument.
  const std::string folder = place_.File("Plug-ins with blanks \"quoted\"/");
  fs::create_directory(folder);
  test::MessageBoxRecorder boxes;
  OpenFolderInFileManager(folder);
  EXPECT_EQ(WaitForReport(), Opened(folder));
  OpenVSTFolder(folder);  // it exists: nothing to ask
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PluginFolderActionsTest, AMissingVSTFolderIsCreatedOnYesAndOpenedWhateverTheAnswer) {
  const struct {
    int answer;
    bool created;
  } cases[] = {{IDYES, true}, {IDNO, false}};
  for (const auto& c : cases) {
    const std::string folder = place_.File(c.created ? "made/vst/" : "left/vst/");
    // The report from the previous case is removed, so WaitForReport waits for this one.
    fs::remove(report_);
    test::MessageBoxRecorder boxes(c.answer);
    OpenVSTFolder(folder);
    EXPECT_EQ(WaitForReport(), Opened(folder));
    EXPECT_EQ(fs::is_directory(folder), c.created);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Directory does not exist, create?");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Create directory");
    EXPECT_EQ(boxes.Boxes()[0].flags, MB_ICONQUESTION | MB_YESNO);
  }
}

TEST_F(PluginFolderActionsTest, FailuresAreShownAsErrors) {
  // A folder below a regular file cannot be made, not even by an administrator.
  test::WriteFile(place_.File("file"), "x");
  const std::string folder = place_.File("file/vst/");
  {
    test::MessageBoxRecorder boxes(IDYES);
    OpenVSTFolder(folder);
    EXPECT_EQ(WaitForReport(), Opened(folder));
    // The question comes first, then an error box naming the folder that could not be made.
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].caption, "Error");
    EXPECT_EQ(boxes.Boxes()[1].flags, MB_ICONERROR);
    EXPECT_NE(boxes.Boxes()[1].text.find(folder), std::string::npos) << boxes.Boxes()[1].text;
  }
  // No file manager launcher on this desktop.
  test::EnvironmentOverride noLauncher("PATH", place_.Path());
  test::MessageBoxRecorder boxes;
  OpenFolderInFileManager(place_.Path());
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  // The launch failure is shown with the system error text and its number.
  EXPECT_EQ(boxes.Boxes()[0].text, "xdg-open: No such file or directory (2)");
  EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
}

}  // namespace
}  // namespace linkdesk
