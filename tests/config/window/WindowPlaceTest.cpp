/*
 * Tests ReadWindowPlace and WriteWindowPlace, which keep a TWindowPlace (X, Y, W, H and a
 * maximised flag) in one ini section. Each missing or non-numeric key falls back to the matching
 * field of the given default. Writing touches only its own section.
 */
#include "config/window/WindowPlace.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

const TWindowPlace kDesign{10, 20, 640, 480, 0};

TEST(WindowPlaceTest, MissingFileAndMissingKeysGiveTheDefaults) {
  TempDir dir;
  EXPECT_EQ(ReadWindowPlace(TIniFile(dir.File("windowpos.ini")), "", kDesign), kDesign);

  // H=abc cannot be read and Y=5 belongs to another section, so only X overrides kDesign, giving
  // {120,20,640,480,0}.
  WriteFile(dir.File("windowpos.ini"), "[]\r\nX=120\r\nH=abc\r\n[Other]\r\nY=5\r\n");
  EXPECT_EQ(ReadWindowPlace(TIniFile(dir.File("windowpos.ini")), "", kDesign),
            (TWindowPlace{120, 20, 640, 480, 0}));
}

TEST(WindowPlaceTest, EmptyKeyUsesTheSectionWithAnEmptyName) {
  TempDir dir;
  {
    TIniFile ini(dir.File("windowpos.ini"));
    WriteWindowPlace(ini, "", {120, 80, 640, 480, 0});
  }
  EXPECT_EQ(ReadFile(dir.File("windowpos.ini")),
            "[]\r\nX=120\r\nY=80\r\nW=640\r\nH=480\r\nS=0\r\n");
  EXPECT_EQ(ReadWindowPlace(TIniFile(dir.File("windowpos.ini")), "", kDesign),
            (TWindowPlace{120, 80, 640, 480, 0}));
}

TEST(WindowPlaceTest, MaximisedWritesZeroSizeAndKeepsOtherSections) {
  TempDir dir;
  WriteFile(dir.File("windowpos.ini"), "[Effects]\r\nX=1\r\n");
  {
    TIniFile ini(dir.File("windowpos.ini"));
    // Because the flag is 1, the size 1032x776 is written as zero, while the position -4,-4 is
    // kept as given.
    WriteWindowPlace(ini, "", {-4, -4, 1032, 776, 1});
  }
  const TIniFile ini(dir.File("windowpos.ini"));
  EXPECT_EQ(ReadWindowPlace(ini, "", kDesign), (TWindowPlace{-4, -4, 0, 0, 1}));
  EXPECT_TRUE(ReadWindowPlace(ini, "", kDesign).Maximized());
  EXPECT_EQ(ini.ReadInteger("Effects", "X", 0), 1);
}

}  // namespace
}  // namespace linkdesk
