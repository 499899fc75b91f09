/*
 * Checks how a take's file name is formed from a broken-down local time, and how UnusedTakePath
 * picks a free path in a folder, treating a name as taken when the file or its .part file exists.
 */
#include <gtest/gtest.h>

#include "recorder/TakeName.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

TEST(TakeNameTest, NamesTheTakeByItsLocalStartTime) {
  std::tm time{};
  time.tm_year = 2026 - 1900;
  // tm_mon counts from zero, so 11 is written as month 12, and the 0 below is written as 01;
  // single digits are padded to two places.
  time.tm_mon = 11;
  time.tm_mday = 16;
  time.tm_hour = 14;
  time.tm_min = 3;
  time.tm_sec = 22;
  EXPECT_EQ(TakeFileName(time), "VT 2026-12-16 14-03-22.flac");
  time.tm_mon = 0;
  time.tm_mday = 2;
  time.tm_hour = 7;
  time.tm_min = 0;
  time.tm_sec = 9;
  EXPECT_EQ(TakeFileName(time), "VT 2026-01-02 07-00-09.flac");
}

TEST(TakeNameTest, ATakenNameOrOneBeingRecordedGetsTheNextNumber) {
  test::TempDir folder;
  const std::string name = "VT 2026-12-16 14-03-22.flac";
  const std::string folderPath = folder.Path().substr(0, folder.Path().size() - 1);
  EXPECT_EQ(UnusedTakePath(folderPath, name), folder.File(name));
  test::WriteFile(folder.File(name), "");
  EXPECT_EQ(UnusedTakePath(folderPath, name), folder.File("VT 2026-12-16 14-03-22 (2).flac"));
  test::WriteFile(folder.File("VT 2026-12-16 14-03-22 (2).flac.part"), "");
  EXPECT_EQ(UnusedTakePath(folderPath, name), folder.File("VT 2026-12-16 14-03-22 (3).flac"));
}

}  // namespace
}  // namespace linkdesk
