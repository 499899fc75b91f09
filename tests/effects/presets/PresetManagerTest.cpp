/*
 * Checks TPresetManager. It lists the preset files of one extension in a folder and fills a load
 * menu and a delete menu with them. A chosen load entry hands its path to a callback, and a chosen
 * delete entry deletes its file and then rebuilds both menus. The test class builds the manager
 * over a fresh equalizer preset folder with two PresetTestMenu instances, and a MessageBoxRecorder
 * catches any message box. The last test covers FillPresetPopup.
 */
#include "effects/presets/PresetManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "effects/presets/PresetFiles.h"
#include "effects/presets/PresetTestMenu.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::PresetTestMenu;
using test::TempDir;
using test::WriteFile;

// Directory order is not fixed, so lists are sorted before they are compared.
std::vector<std::string> Sorted(std::vector<std::string> texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

class PresetManagerTest : public testing::Test {
 protected:
  PresetManagerTest() { std::filesystem::create_directories(folder_); }

  void AddPreset(const std::string& fileName) { WriteFile(folder_ + fileName, "[Equalizer]\n"); }
  bool Exists(const std::string& fileName) const {
    return std::filesystem::exists(folder_ + fileName);
  }

  // Members are built in declaration order: dir_ before folder_, and both menus before presets_,
  // which is built from them.
  TempDir dir_;
  const std::string folder_ = GetEqPresetFolder(dir_.Path());
  PresetTestMenu load_;
  PresetTestMenu delete_;
  std::vector<std::string> loaded_;
  TPresetManager presets_{folder_, load_, delete_,
                          [this](const std::string& fileName) { loaded_.push_back(fileName); },
                          "eqp"};
  test::MessageBoxRecorder boxes_;
};

// Only regular files directly in the folder whose extension is exactly "eqp" are listed. So
// "Upper.EQP", "Old.eqp.bak", the directory "Folder.eqp" and sub/Deep.eqp are left out. Captions
// drop only the last extension, so "Bright.v2" keeps its inner dot.
TEST_F(PresetManagerTest, ListsThePresetFilesOfTheFolderOnly) {
  for (const char* name : {"Warm.eqp", "Bright.v2.eqp", "Soft.cmp", "Old.eqp.bak", "Upper.EQP"}) {
    AddPreset(name);
  }
  std::filesystem::create_directories(folder_ + "Folder.eqp");
  std::filesystem::create_directories(folder_ + "sub");
  AddPreset("sub/Deep.eqp");

  EXPECT_EQ(Sorted(TPresetManager::GetPresetList(folder_, "eqp")),
            (std::vector<std::string>{folder_ + "Bright.v2.eqp", folder_ + "Warm.eqp"}));
  presets_.UpdateMenus();
  const std::vector<std::string> captions{"Bright.v2", "Warm"};
  EXPECT_EQ(Sorted(load_.Captions()), captions);
  EXPECT_EQ(Sorted(delete_.Captions()), captions);

  AddPreset("New.eqp");
  presets_.UpdateMenus();
  EXPECT_EQ(Sorted(load_.Captions()), (std::vector<std::string>{"Bright.v2", "New", "Warm"}))
      << "a rebuild replaces the entries and shows files added meanwhile";
}

// A missing folder, a path through a regular file and an empty string all list nothing. The menus
// then hold a single disabled "(no presets)" entry, and the load callback may be nullptr.
TEST_F(PresetManagerTest, AMissingOrInvalidFolderShowsNoPresets) {
  WriteFile(dir_.File("plain"), "");
  for (const std::string& folder : {dir_.File("none/"), dir_.File("plain/sub/"), std::string()}) {
    EXPECT_TRUE(TPresetManager::GetPresetList(folder, "eqp").empty()) << folder;
  }
  TPresetManager presets(dir_.File("none"), load_, delete_, nullptr, "eqp");
  presets.UpdateMenus();
  EXPECT_EQ(load_.Captions(), std::vector<std::string>{"(no presets) (disabled)"});
  EXPECT_EQ(delete_.Captions(), std::vector<std::string>{"(no presets) (disabled)"});
}

TEST_F(PresetManagerTest, ALoadEntryHandsOverItsFileName) {
  AddPreset("Warm.eqp");
  presets_.UpdateMenus();
  load_.Choose("Warm");
  EXPECT_EQ(loaded_, std::vector<std::string>{folder_ + "Warm.eqp"});
  EXPECT_TRUE(Exists("Warm.eqp"));
}

// Deleting the last preset brings back the placeholder, with no message box and no load.
TEST_F(PresetManagerTest, ADeleteEntryDeletesTheFileAndRebuildsBothMenus) {
  AddPreset("Warm.eqp");
  AddPreset("Bright.eqp");
  presets_.UpdateMenus();

  delete_.Choose("Warm");
  EXPECT_FALSE(Exists("Warm.eqp"));
  EXPECT_EQ(load_.Captions(), std::vector<std::string>{"Bright"});
  EXPECT_EQ(delete_.Captions(), std::vector<std::string>{"Bright"});

  delete_.Choose("Bright");
  EXPECT_EQ(load_.Captions(), std::vector<std::string>{"(no presets) (disabled)"});
  EXPECT_TRUE(boxes_.Boxes().empty());
  EXPECT_TRUE(loaded_.empty());
}

// A caption doubles each '&' so that it shows literally. Choosing "A&&B" acts on "A&B.eqp" and not
// on "AB.eqp".
TEST_F(PresetManagerTest, NamesWithAmpersandsShowThemAndLoadAndDeleteTheirOwnFile) {
  // "AB" is what the name "A&B" gives without its '&': it must not be touched.
  for (const char* file : {"A&B.eqp", "AB.eqp", "Rock & Roll.eqp"}) AddPreset(file);
  presets_.UpdateMenus();
  std::vector<std::string> captions = load_.Captions();
  std::ranges::sort(captions);
  EXPECT_EQ(captions, (std::vector<std::string>{"A&&B", "AB", "Rock && Roll"}));

  load_.Choose("Rock && Roll");
  EXPECT_EQ(loaded_, std::vector<std::string>{folder_ + "Rock & Roll.eqp"});

  delete_.Choose("A&&B");
  EXPECT_FALSE(Exists("A&B.eqp"));
  EXPECT_TRUE(Exists("AB.eqp"));
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// "Save..." runs the given callback, and the returned references are the Load and Delete submenus
// of the popup.
TEST(PresetPopup, HoldsLoadSaveAndDeleteInThatOrder) {
  PresetTestMenu popup;
  int saves = 0;
  const TPresetSubmenus submenus = FillPresetPopup(popup, [&saves] { ++saves; });
  EXPECT_EQ(popup.Captions(), (std::vector<std::string>{"Load", "Save...", "Delete"}));
  EXPECT_EQ(&submenus.Load, &popup.Submenu("Load"));
  EXPECT_EQ(&submenus.Delete, &popup.Submenu("Delete"));
  popup.Choose("Save...");
  EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace linkdesk
