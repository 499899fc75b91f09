/*
 * Drives the equaliser window for an integrated item. Each slider holds a band's gain negated
 * (slider -3 means +3), and the label beside it shows the gain with its sign. Moving a slider
 * rewrites the item's Params for every band in use. BandsNum in the system configuration decides
 * how many of the twelve sliders show, and the band dialog rewrites that layout. The preset menu
 * saves and loads files under the data folder, and only one equaliser window exists at a time.
 */
#include "effects/ui/EqDSPFrm.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "EffectWindowsFixture.h"
#include "effects/ui/BuiltInEffectWindows.h"
#include "effects/ui/DKTrackBar.h"
#include "effects/ui/DSPEqBandsFrm.h"

namespace linkdesk {
namespace {

using Lines = std::vector<std::string>;

class EqDSPFrmTest : public testing::Test {
 protected:
  // Fails the test unless the item's window is then the only visible TEqDSPFrm.
  TEqDSPFrm& Open(TDSPItemC& item) { return env_.Open<TEqDSPFrm>(&OpenEqDSPFrm, item); }

  // All twelve sliders exist as TrackBar0 to TrackBar11 whatever BandsNum says; only their
  // visibility changes.
  static TDKTrackBar& Band(TEqDSPFrm& window, int i) {
    return *window.findChild<TDKTrackBar*>(QString("TrackBar%1").arg(i));
  }
  static QString Label(TEqDSPFrm& window, const QString& name) {
    return window.findChild<QLabel*>(name)->text();
  }
  static void Click(TEqDSPFrm& window, const char* button) {
    QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
  }

  test::EffectWindowsFixture env_;
};

TEST_F(EqDSPFrmTest, ItemWithoutParamsOpensAtZeroAndWritesOnlyWhenASliderMoves) {
  TDSPItemC& item = env_.AddItem(dspEqualizer, {});
  TEqDSPFrm& window = Open(item);
  EXPECT_EQ(window.windowTitle(), "Equalizer");
  EXPECT_EQ(window.size(), QSize(348, 193));
  EXPECT_TRUE(window.InitFinished);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(Band(window, i).value(), 0) << i;
    EXPECT_EQ(Band(window, i).isVisible(), i < 10) << i;
    EXPECT_EQ(Band(window, i).minimum(), -10);
    EXPECT_EQ(Band(window, i).maximum(), 10);
  }
  // Opening alone writes nothing: Params stays empty until a slider moves.
  EXPECT_EQ(item.Params, Lines{});
  // The ten bands in use stand in the middle; the two others are not announced.
  EXPECT_LE(
      std::abs(Band(window, 0).x() - (window.width() - 1 - Band(window, 9).geometry().right())), 1);
  for (int i : {10, 11}) {
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&Band(window, i))->text(QAccessible::Name), "")
        << i;
  }

  Band(window, 2).setValue(-3);
  EXPECT_EQ(Label(window, "leq2"), "+3");
  // A single move writes all ten bands in use, zeros included.
  EXPECT_EQ(item.Params, (Lines{"0", "0", "3", "0", "0", "0", "0", "0", "0", "0"}));
  Band(window, 4).setValue(2);
  EXPECT_EQ(Label(window, "leq4"), "-2");
  // The -2 comes from slider value 2; SavedParams shows the line survives a save and a fresh read.
  EXPECT_EQ(env_.SavedParams(0), (Lines{"0", "0", "3", "0", "-2", "0", "0", "0", "0", "0"}));
}

TEST_F(EqDSPFrmTest, FourteenLinesFillTwelveBandsAndOnlyTwelveAreWrittenBack) {
  env_.systemIni.BandsNum = 12;
  // Fourteen lines for twelve bands; the non-numeric "x" at index 3 loads as 0.
  TDSPItemC& item = env_.AddItem(
      dspEqualizer, {"1", "-2", "3", "x", "5", "6", "7", "8", "9", "10", "-1", "-5", "4", "4"});
  // Started so the item has its running effect while the window opens.
  env_.Start(item);
  TEqDSPFrm& window = Open(item);
  const int gains[] = {1, -2, 3, 0, 5, 6, 7, 8, 9, 10, -1, -5};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Band(window, i).value(), -gains[i]) << i;
  EXPECT_EQ(Label(window, "leq0"), "+1");
  EXPECT_EQ(item.Params.size(), 14u);

  Band(window, 3).setValue(-4);
  // Writing back keeps only the twelve bands in use: the two extra lines are dropped, and index 3
  // becomes 4 from slider -4.
  EXPECT_EQ(item.Params, (Lines{"1", "-2", "3", "4", "5", "6", "7", "8", "9", "10", "-1", "-5"}));
}

TEST_F(EqDSPFrmTest, WithoutBandsNothingShowsAndResetChangesNothing) {
  env_.systemIni.BandsNum = 0;
  TDSPItemC& item = env_.AddItem(dspEqualizer, {"5"});
  TEqDSPFrm& window = Open(item);
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(Band(window, i).isVisible()) << i;
  // SpeedButton2 is the reset; with no band in use it writes nothing, so the single line stays.
  Click(window, "SpeedButton2");
  EXPECT_EQ(item.Params, Lines{"5"});
}

TEST_F(EqDSPFrmTest, ResetPutsEveryBandInUseToZero) {
  env_.systemIni.BandsNum = 3;
  TDSPItemC& item = env_.AddItem(dspEqualizer, {"4", "-4", "2"});
  TEqDSPFrm& window = Open(item);
  Click(window, "SpeedButton2");
  // Reset writes one zero per band in use, three here.
  EXPECT_EQ(item.Params, (Lines{"0", "0", "0"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Band(window, i).value(), 0);
}

TEST_F(EqDSPFrmTest, FrequencyLabelsNameTheSlidersForScreenReaders) {
  env_.systemIni.BandsNum = 12;
  // Only the first two centre frequencies are overridden; the others keep their defaults, such as
  // 500 at band 4 and 20K at band 11.
  env_.systemIni.EQBands.Items(0).CenterFreq = 999;
  env_.systemIni.EQBands.Items(1).CenterFreq = 1500;
  TDSPItemC& item = env_.AddItem(dspEqualizer, {"0", "0", "0", "0", "0", "6"});
  TEqDSPFrm& window = Open(item);
  const struct {
    int band;
    const char* label;
  } cases[] = {{0, "999"}, {1, "1K"}, {4, "500"}, {5, "1K"}, {10, "18K"}, {11, "20K"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Label(window, QString("l_eq%1").arg(c.band)), c.label);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&Band(window, c.band))->text(QAccessible::Name),
              QString(c.label) + " hertz");
  }
  QAccessibleInterface* band5 = QAccessible::queryAccessibleInterface(&Band(window, 5));
  EXPECT_EQ(band5->role(), QAccessible::Slider);
  // The accessible value reports the gain, not the slider position: the slider holds -6 here and 6
  // is announced.
  EXPECT_EQ(band5->text(QAccessible::Value), "6");
  EXPECT_EQ(band5->valueInterface()->currentValue().toDouble(), 6.0);
  Band(window, 5).setValue(3);
  EXPECT_EQ(band5->text(QAccessible::Value), "-3");
}

TEST_F(EqDSPFrmTest, BandDialogWritesTheLayoutAndTheWindowFollowsIt) {
  TDSPItemC& item = env_.AddItem(dspEqualizer, {});
  TEqDSPFrm& window = Open(item);
  bool boxFourEnabled = true;
  // The band dialog is modal, so this is queued before the click and runs inside the dialog's own
  // event loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TDSPEqBandsFrm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "EQ Bands");
    EXPECT_EQ(dialog->findChild<QSpinBox*>("uBandsNum")->value(), 10);
    EXPECT_EQ(dialog->findChild<QSpinBox*>("uBand11")->value(), 20000);
    EXPECT_TRUE(dialog->findChild<QSpinBox*>("uBand11")->isEnabled());
    for (const QAbstractSpinBox* box : dialog->findChildren<QAbstractSpinBox*>()) {
      EXPECT_FALSE(QAccessible::queryAccessibleInterface(const_cast<QAbstractSpinBox*>(box))
                       ->text(QAccessible::Name)
                       .isEmpty())
          << box->objectName().toStdString();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog->findChild<QSpinBox*>("uBand11"))
                  ->text(QAccessible::Name),
              "Band 12 center frequency in hertz");
    dialog->findChild<QSpinBox*>("uBandsNum")->setValue(4);
    // Read right after the count drops to 4: the fifth frequency box is then disabled.
    boxFourEnabled = dialog->findChild<QSpinBox*>("uBand4")->isEnabled();
    dialog->findChild<QSpinBox*>("uRange")->setValue(6);
    dialog->findChild<QSpinBox*>("uBand0")->setValue(40);
    dialog->findChild<QDoubleSpinBox*>("uBandwidth")->setValue(1.5);
    // Button1 accepts, which writes the layout into the system configuration.
    QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  });
  Click(window, "SpeedButton1");
  EXPECT_FALSE(boxFourEnabled);
  EXPECT_EQ(env_.systemIni.BandsNum, 4);
  EXPECT_EQ(env_.systemIni.EQRange, 6);
  EXPECT_EQ(env_.systemIni.Bandwidth, 1.5f);
  EXPECT_EQ(env_.systemIni.EQBands.Items(0).CenterFreq, 40);
  EXPECT_EQ(Label(window, "l_eq0"), "40");
  EXPECT_TRUE(Band(window, 3).isVisible());
  EXPECT_FALSE(Band(window, 4).isVisible());
  // The slider range follows EQRange, so the maximum becomes 6 after the dialog.
  EXPECT_EQ(Band(window, 0).maximum(), 6);
}

TEST_F(EqDSPFrmTest, BandDialogCancelChangesNothing) {
  TDSPItemC& item = env_.AddItem(dspEqualizer, {});
  TEqDSPFrm& window = Open(item);
  QTimer::singleShot(0, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QSpinBox*>("uBandsNum")->setValue(2);
    // Escape rejects the dialog, so the change of count to 2 is not kept.
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  Click(window, "SpeedButton1");
  EXPECT_EQ(env_.systemIni.BandsNum, 10);
  EXPECT_TRUE(Band(window, 9).isVisible());
}

// Answers the next input dialog with text, or cancels it when text is empty.
void AnswerPresetName(const QString& text, QString* shownCaption = nullptr) {
  // Must be called before the action that opens the dialog, because that dialog blocks until it is
  // answered; shownCaption gets the title and label joined by |.
  QTimer::singleShot(0, [text, shownCaption] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    if (shownCaption != nullptr) *shownCaption = dialog->windowTitle() + "|" + dialog->labelText();
    if (text.isEmpty()) {
      dialog->reject();
    } else {
      dialog->setTextValue(text);
      dialog->accept();
    }
  });
}

// Returns the first action whose text matches exactly, or nullptr; the tests dereference the
// result, so the entry has to exist.
QAction* MenuEntry(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

TEST_F(EqDSPFrmTest, PresetsAreSavedAndLoadedThroughTheMenu) {
  env_.systemIni.BandsNum = 12;
  TDSPItemC& item = env_.AddItem(dspEqualizer, {"3", "-2"});
  TEqDSPFrm& window = Open(item);
  auto* menu = window.findChild<QMenu*>("pmPreset");
  ASSERT_NE(menu, nullptr);
  QMenu* load = MenuEntry(*menu, "Load")->menu();
  EXPECT_EQ(load->actions().size(), 1);
  // An empty Load submenu holds a single placeholder entry.
  EXPECT_EQ(load->actions()[0]->text(), "(no presets)");

  QString shown;
  AnswerPresetName("Warm/voice", &shown);
  MenuEntry(*menu, "Save...")->trigger();
  EXPECT_EQ(shown, "Save|Preset name");
  // The slash is dropped from the name given, so "Warm/voice" is stored as Warmvoice.eqp in the
  // equaliser preset folder.
  const std::string file = env_.DataFolder() + "Presets/Equalizer/Warmvoice.eqp";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(item.PresetName, "Warmvoice");

  Band(window, 0).setValue(5);
  Band(window, 11).setValue(-7);
  // Cleared so that the check below proves loading sets it.
  item.PresetName.clear();
  QAction* entry = MenuEntry(*load, "Warmvoice");
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  EXPECT_EQ(Band(window, 0).value(), -3);
  EXPECT_EQ(Band(window, 1).value(), 2);
  EXPECT_EQ(Band(window, 11).value(), 0);
  // Loading restores all twelve bands from the file, undoing both moves, and writes twelve lines.
  EXPECT_EQ(item.Params, (Lines{"3", "-2", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(item.PresetName, "Warmvoice");

  AnswerPresetName("");
  MenuEntry(*menu, "Save...")->trigger();
  // A cancelled name dialog saves nothing, so Load still holds only one entry.
  EXPECT_EQ(load->actions().size(), 1);

  MenuEntry(*MenuEntry(*menu, "Delete")->menu(), "Warmvoice")->trigger();
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(load->actions()[0]->text(), "(no presets)");
}

TEST_F(EqDSPFrmTest, PresetButtonOpensTheMenuBelowItself) {
  TDSPItemC& item = env_.AddItem(dspEqualizer, {});
  TEqDSPFrm& window = Open(item);
  auto* button = window.findChild<QPushButton*>("btPreset");
  auto* menu = window.findChild<QMenu*>("pmPreset");
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(menu->isVisible());
  // The menu's top-left corner is the button's bottom-left corner in screen coordinates.
  EXPECT_EQ(menu->pos(), button->mapToGlobal(QPoint(0, button->height())));
  menu->close();
}

TEST_F(EqDSPFrmTest, OneWindowAtATimeAndEveryWayOfClosingReleasesIt) {
  TDSPItemC& first = env_.AddItem(dspEqualizer, {});
  TDSPItemC& second = env_.AddItem(dspEqualizer, {"2"});
  Open(first);
  // Opening the same item again still leaves one window, showing that item.
  TEqDSPFrm& reopened = Open(first);
  EXPECT_EQ(&reopened.D, &first);
  // Opening another item still leaves one window, now bound to the second item.
  TEqDSPFrm& other = Open(second);
  EXPECT_EQ(&other.D, &second);

  QPointer<TEqDSPFrm> closing = &other;
  // Button1 and Escape only hide the window; it is destroyed once deferred deletions run.
  Click(other, "Button1");
  EXPECT_FALSE(other.isVisible());
  env_.DeleteClosedWindows();
  EXPECT_TRUE(closing.isNull());

  closing = &Open(first);
  QTest::keyClick(closing.data(), Qt::Key_Escape);
  env_.DeleteClosedWindows();
  EXPECT_TRUE(closing.isNull());

  closing = &Open(first);
  // CloseEqDSPFrm destroys the window at once, without a pass over deferred deletions.
  CloseEqDSPFrm();
  EXPECT_TRUE(closing.isNull());
  // A second call with no window open must be accepted.
  CloseEqDSPFrm();
}

}  // namespace
}  // namespace linkdesk
