/*
 * Tests TDKPosSave, which restores a widget's geometry from the ini section named by Key and
 * writes it back on SavePos. RestorePos has to run first: it sets CanWrite, and SavePos writes
 * nothing before that. The section holds X, Y, W, H and S, where S=1 marks a maximised window
 * whose size is stored as zero. A restored place whose title bar is out of reach, or a first start
 * with CentreWhenNew, is centred on the primary screen's work area instead. Form fixes a design
 * geometry so each test can tell a restored place from an untouched one.
 */
#include "config/window/DKPosSave.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <filesystem>

#include "config/IniFile.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// A main window at its design place, with its place saver pointed at windowpos.ini.
struct Form {
  explicit Form(const TempDir& dir) : saver(&widget) {
    widget.setGeometry(40, 30, 624, 435);
    // When the file gives nothing, the design geometry set above is what RestorePos leaves on the
    // widget.
    saver.IniFileName = dir.File("windowpos.ini");
  }
  QWidget widget;
  TDKPosSave saver;
};

// With no file, RestorePos keeps the design rectangle yet still enables writing. SavePos then
// writes the empty-named section with CRLF line ends and S=0 for a normal window.
TEST(DKPosSaveTest, FirstStartKeepsTheDesignPlaceAndSavesItNormal) {
  TempDir dir;
  Form form(dir);
  form.saver.RestorePos();
  EXPECT_TRUE(form.saver.CanWrite);
  EXPECT_EQ(form.widget.geometry(), QRect(40, 30, 624, 435));

  form.saver.SavePos();
  EXPECT_EQ(ReadFile(dir.File("windowpos.ini")), "[]\r\nX=40\r\nY=30\r\nW=624\r\nH=435\r\nS=0\r\n");
}

TEST(DKPosSaveTest, SavedNormalPlaceComesBack) {
  TempDir dir;
  WriteFile(dir.File("windowpos.ini"), "[]\r\nX=120\r\nY=80\r\nW=640\r\nH=480\r\nS=0\r\n");
  Form form(dir);
  form.saver.RestorePos();
  EXPECT_EQ(form.widget.pos(), QPoint(120, 80));
  EXPECT_EQ(form.widget.size(), QSize(640, 480));
  EXPECT_FALSE(form.widget.isMaximized());
}

// Where a frame of size is centred on the primary screen's work area.
QPoint CentreOfThePrimaryScreen(QSize size) {
  // Integer division rounds the margin down: on a 1280-wide work area, a 641-wide frame lands at
  // (1280-641)/2 = 319.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  return screen.topLeft() +
         QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
}

// Both stored places have no S key. The expected result keeps the stored 641 by 481 size and
// replaces only the position with the centred one, read after the widget is shown.
TEST(DKPosSaveTest, PlaceWhoseTitleBarIsOutOfReachIsCentred) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Where a second monitor was, and above the screen's top, where a title bar can't be grabbed.
  for (const QPoint gone : {screen.topRight() + QPoint(200, 0), QPoint(100, -120)}) {
    TempDir dir;
    WriteFile(dir.File("windowpos.ini"), "[]\r\nX=" + std::to_string(gone.x()) + "\r\nY=" +
                                             std::to_string(gone.y()) + "\r\nW=641\r\nH=481\r\n");
    Form form(dir);
    form.saver.RestorePos();
    form.widget.show();
    EXPECT_EQ(form.widget.pos(), CentreOfThePrimaryScreen(QSize(641, 481)));
    EXPECT_EQ(form.widget.size(), QSize(641, 481));
  }
}

// CentreWhenNew acts only when no place is saved. The first start centres the design size; after
// SavePos records 120,80, the next RestorePos uses that place and does not centre.
TEST(DKPosSaveTest, CentreWhenNewCentresTheFirstStartOnly) {
  TempDir dir;
  {
    Form form(dir);
    form.saver.CentreWhenNew = true;
    form.saver.RestorePos();
    EXPECT_EQ(form.widget.pos(), CentreOfThePrimaryScreen(QSize(624, 435)));
    form.widget.move(120, 80);
    form.saver.SavePos();
  }
  Form next(dir);
  next.saver.CentreWhenNew = true;
  next.saver.RestorePos();
  EXPECT_EQ(next.widget.pos(), QPoint(120, 80));
}

TEST(DKPosSaveTest, MaximisedIsSavedWithoutSizeAndRestoredMaximised) {
  TempDir dir;
  {
    Form form(dir);
    form.saver.RestorePos();
    form.widget.showMaximized();
    // Waiting until the window is exposed lets the maximised state take effect before SavePos
    // reads it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.widget));
    form.saver.SavePos();
  }
  const TIniFile ini(dir.File("windowpos.ini"));
  EXPECT_EQ(ini.ReadInteger("", "W", -1), 0);
  EXPECT_EQ(ini.ReadInteger("", "H", -1), 0);
  EXPECT_EQ(ini.ReadInteger("", "S", -1), 1);

  Form next(dir);
  next.saver.RestorePos();
  next.widget.show();
  EXPECT_TRUE(next.widget.isMaximized());
  // Back to normal it has the design size, not the stored zero size.
  next.widget.showNormal();
  // The stored W and H of 0 are not applied, so the normal geometry stays at the design size.
  EXPECT_EQ(next.widget.size(), QSize(624, 435));
}

// SavePos before any RestorePos creates no file. With an empty IniFileName, even a restore
// followed by a save leaves the folder empty.
TEST(DKPosSaveTest, NothingIsWrittenBeforeARestoreOrWithoutAFile) {
  TempDir dir;
  Form form(dir);
  form.saver.SavePos();
  EXPECT_FALSE(std::filesystem::exists(dir.File("windowpos.ini")));

  form.saver.IniFileName.clear();
  form.saver.RestorePos();
  form.saver.SavePos();
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(DKPosSaveTest, KeyNamesTheSectionAndOtherSectionsStay) {
  TempDir dir;
  WriteFile(dir.File("windowpos.ini"), "[]\r\nX=1\r\n[Effects]\r\nX=300\r\nY=200\r\n");
  Form form(dir);
  form.saver.Key = "Effects";
  form.saver.RestorePos();
  EXPECT_EQ(form.widget.pos(), QPoint(300, 200));
  form.widget.move(310, 210);
  form.saver.SavePos();
  const TIniFile ini(dir.File("windowpos.ini"));
  EXPECT_EQ(ini.ReadInteger("", "X", -1), 1);
  EXPECT_EQ(ini.ReadInteger("Effects", "X", -1), 310);
  // Reading S through "effects" finds the value written under "Effects", so section names match
  // regardless of case; the empty section's X=1 is left as it was.
  EXPECT_EQ(ini.ReadInteger("effects", "S", -1), 0);
}

TEST(DKPosSaveTest, AFileThatCannotBeWrittenIsIgnored) {
  TempDir dir;
  WriteFile(dir.File("plain"), "");
  Form form(dir);
  // The parent path is a regular file, so the ini file can never be created there.
  form.saver.IniFileName = dir.File("plain/windowpos.ini");  // below a regular file
  form.saver.RestorePos();
  EXPECT_EQ(form.widget.geometry(), QRect(40, 30, 624, 435));
  EXPECT_NO_THROW(form.saver.SavePos());
}

}  // namespace
}  // namespace linkdesk
