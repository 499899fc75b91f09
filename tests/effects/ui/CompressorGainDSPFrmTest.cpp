/*
 * Tests for the built-in compressor and gain effect windows, each opened on one chain item through
 * EffectWindowsFixture. They check how a window maps the item's parameter lines onto its bars and
 * value labels: out-of-range values are clamped, and lines that cannot be read fall back to a
 * value. Moving a bar, Reset or loading a preset rewrites the item's lines, and the same lines
 * reach the saved configuration and, for gain, the running effect. The remaining tests cover
 * layout, closing by Escape, input while another modal window is shown, and closing a window by
 * its kind.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDialog>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "EffectWindowsFixture.h"
#include "effects/chain/IntegratedDSPGain.h"
#include "effects/ui/BuiltInEffectWindows.h"
#include "effects/ui/CompressorDSPFrm.h"
#include "effects/ui/GainDSPFrm.h"

namespace linkdesk {
namespace {

using Lines = std::vector<std::string>;

// The bar is looked up by object name among all of the window's descendants.
TLBar& Bar(QWidget& window, const char* name) { return *window.findChild<TLBar*>(name); }

// The value label shows the bar's position formatted in units, such as "4 dB".
QString Shown(QWidget& window, const char* name) { return Bar(window, name).ValueLabel()->text(); }

class CompressorDSPFrmTest : public testing::Test {
 protected:
  TCompressorDSPFrm& Open(TDSPItemC& item) {
    return env_.Open<TCompressorDSPFrm>(&OpenCompressorDSPFrm, item);
  }

  test::EffectWindowsFixture env_;
};

// With four lines the window shows the reset values, and the item keeps its lines as given until a
// bar moves.
TEST_F(CompressorDSPFrmTest, FourLinesShowTheResetValuesUntilABarMoves) {
  TDSPItemC& item = env_.AddItem(dspCompressor, {"1", "2", "3", "4"});
  TCompressorDSPFrm& window = Open(item);
  EXPECT_EQ(window.windowTitle(), "Compressor");
  EXPECT_EQ(window.size(), QSize(353, 187));
  // The ratio bar counts tenths: position 50 is shown as "5.0 " and written back as "5".
  const struct {
    const char* bar;
    const char* caption;
    int minimum, maximum, position;
    const char* label;
  } cases[] = {{"cpGain", "Gain", -30, 30, 4, "4 dB"},
               {"cpThres", "Threshold", -30, 0, -16, "-16 dB"},
               {"cpRatio", "Ratio", 10, 200, 50, "5.0 "},
               {"cpAttack", "Attack", 1, 1000, 10, "10 ms"},
               {"cpRelease", "Release", 1, 2000, 200, "200 ms"}};
  for (const auto& c : cases) {
    TLBar& bar = Bar(window, c.bar);
    EXPECT_EQ(bar.Caption(), c.caption);
    EXPECT_EQ(bar.minimum(), c.minimum) << c.bar;
    EXPECT_EQ(bar.maximum(), c.maximum) << c.bar;
    EXPECT_EQ(bar.value(), c.position) << c.bar;
    EXPECT_EQ(Shown(window, c.bar), c.label);
  }
  EXPECT_EQ(item.Params, (Lines{"1", "2", "3", "4"}));

  Bar(window, "cpAttack").setValue(25);
  // A single bar move writes all five values from the bars' current positions.
  EXPECT_EQ(item.Params, (Lines{"4", "-16", "5", "25", "200"}));
  EXPECT_EQ(env_.SavedParams(0), (Lines{"4", "-16", "5", "25", "200"}));
}

// "40" is clamped to 30, "2.5" becomes ratio position 25, and "x" reads as 0, which is clamped to
// attack's minimum of 1.
TEST_F(CompressorDSPFrmTest, FiveLinesAreShownAndWrittenBackWithFifteenDigits) {
  TDSPItemC& item = env_.AddItem(dspCompressor, {"40", "-12", "2.5", "x", "500"});
  TCompressorDSPFrm& window = Open(item);
  EXPECT_EQ(Bar(window, "cpGain").value(), 30);
  EXPECT_EQ(Shown(window, "cpGain"), "30 dB");
  EXPECT_EQ(Bar(window, "cpRatio").value(), 25);
  EXPECT_EQ(Shown(window, "cpRatio"), "2.5 ");
  EXPECT_EQ(Bar(window, "cpAttack").value(), 1);  // 0 is below the range
  EXPECT_EQ(item.Params, (Lines{"40", "-12", "2.5", "x", "500"}));

  Bar(window, "cpRatio").SetValue(1.1f);
  // After SetValue, each line is rewritten from the bar: the clamped values are written as "30"
  // and "1", and the float 1.1f is printed with 15 significant digits.
  EXPECT_EQ(item.Params, (Lines{"30", "-12", "1.10000002384186", "1", "500"}));

  QAccessibleInterface* ratio = QAccessible::queryAccessibleInterface(&Bar(window, "cpRatio"));
  EXPECT_EQ(ratio->text(QAccessible::Name), "Ratio");
  // The accessible value is rounded to "1.1", unlike the fifteen-digit line written to the item.
  EXPECT_EQ(ratio->text(QAccessible::Value), "1.1");
  QAccessibleInterface* release = QAccessible::queryAccessibleInterface(&Bar(window, "cpRelease"));
  EXPECT_EQ(release->text(QAccessible::Value), "500");
}

TEST_F(CompressorDSPFrmTest, CaptionsAndValuesKeepClearOfTheirBarsInsideTheWindow) {
  // Each value sits at an end of its bar's range, so that every label carries the longest text it
  // can show.
  TDSPItemC& item = env_.AddItem(dspCompressor, {"-30", "-30", "20", "1000", "2000"});
  TCompressorDSPFrm& window = Open(item);
  for (const TLBar* bar : window.findChildren<TLBar*>()) {
    const QRect caption = bar->CaptionLabel()->geometry();
    const QRect value = bar->ValueLabel()->geometry();
    // A caption must end more than 4 pixels left of its bar, and a value label must start more
    // than 4 pixels right of it.
    EXPECT_LT(caption.right() + 4, bar->x()) << bar->objectName().toStdString();
    EXPECT_GT(value.left() - 4, bar->geometry().right()) << bar->objectName().toStdString();
    EXPECT_GE(caption.left(), 0) << bar->objectName().toStdString();
    const QLabel& valueLabel = *bar->ValueLabel();
    EXPECT_LE(value.left() + valueLabel.fontMetrics().horizontalAdvance(valueLabel.text()),
              window.width())
        << bar->objectName().toStdString();
  }
}

TEST_F(CompressorDSPFrmTest, ResetWritesTheResetValues) {
  TDSPItemC& item = env_.AddItem(dspCompressor, {"0", "0", "10", "100", "100"});
  TCompressorDSPFrm& window = Open(item);
  QTest::mouseClick(window.findChild<QPushButton*>("btReset"), Qt::LeftButton);
  // Reset writes the defaults; attack resets to 10.
  EXPECT_EQ(item.Params, (Lines{"4", "-16", "5", "10", "200"}));
}

TEST_F(CompressorDSPFrmTest, PresetsAreSavedAndLoadedThroughTheMenu) {
  TDSPItemC& item = env_.AddItem(dspCompressor, {"6", "-20", "2.5", "15", "300"});
  TCompressorDSPFrm& window = Open(item);
  auto* menu = window.findChild<QMenu*>("pmPreset");
  EXPECT_EQ(menu->layoutDirection(), Qt::LeftToRight);  // submenus open to the right
  const auto entry = [](QMenu& in, const QString& text) -> QAction* {
    for (QAction* action : in.actions()) {
      if (action->text() == text) return action;
    }
    return nullptr;
  };
  // singleShot(0) fires inside the input dialog's event loop, which Save... starts. There it names
  // the preset and accepts. The ASSERT inside the lambda returns from the lambda only.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->setTextValue("Speech");
    dialog->accept();
  });
  entry(*menu, "Save...")->trigger();
  // A preset is stored as DataFolder/Presets/Compressor/<name>.cmp.
  EXPECT_TRUE(std::filesystem::exists(env_.DataFolder() + "Presets/Compressor/Speech.cmp"));

  // Reset and a cleared name make it visible that the load restores both the lines and the preset
  // name.
  QTest::mouseClick(window.findChild<QPushButton*>("btReset"), Qt::LeftButton);
  item.PresetName.clear();
  // The Load submenu lists saved presets by name. entry returns null when a text is missing, which
  // the next ASSERT catches.
  QAction* load = entry(*entry(*menu, "Load")->menu(), "Speech");
  ASSERT_NE(load, nullptr);
  load->trigger();
  EXPECT_EQ(item.Params, (Lines{"6", "-20", "2.5", "15", "300"}));
  EXPECT_EQ(Shown(window, "cpThres"), "-20 dB");
  EXPECT_EQ(item.PresetName, "Speech");
}

class GainDSPFrmTest : public testing::Test {
 protected:
  TGainDSPFrm& Open(TDSPItemC& item) { return env_.Open<TGainDSPFrm>(&OpenGainDSPFrm, item); }

  test::EffectWindowsFixture env_;
};

TEST_F(GainDSPFrmTest, OneLineIsShownAnyOtherCountShowsZero) {
  const struct {
    Lines params;
    int position;
  } cases[] = {{{}, 0}, {{"-6"}, -6}, {{"2,5"}, 0}, {{"3", "4"}, 0}, {{"99"}, 30}};
  for (const auto& c : cases) {
    TDSPItemC& item = env_.AddItem(dspGain, c.params);
    TGainDSPFrm& window = Open(item);
    EXPECT_EQ(Bar(window, "cpGain").value(), c.position);
    EXPECT_EQ(item.Params, c.params);
  }
}

TEST_F(GainDSPFrmTest, MovingTheBarOrResetWritesOneLineAndReachesTheRunningEffect) {
  TDSPItemC& item = env_.AddItem(dspGain, {"-3"});
  // The effect is started before the window opens, so item.IntDsp exists and the running level can
  // be checked.
  env_.Start(item);
  TGainDSPFrm& window = Open(item);
  EXPECT_EQ(window.windowTitle(), "Gain");
  EXPECT_EQ(window.size(), QSize(353, 66));
  Bar(window, "cpGain").setValue(12);
  EXPECT_EQ(item.Params, Lines{"12"});
  EXPECT_EQ(Shown(window, "cpGain"), "12 dB");
  ASSERT_NE(item.IntDsp, nullptr);
  EXPECT_EQ(static_cast<TIntegratedDSPGain&>(*item.IntDsp).Level(), 12.0);
  EXPECT_EQ(env_.SavedParams(0), Lines{"12"});

  QTest::mouseClick(window.findChild<QPushButton*>("btReset"), Qt::LeftButton);
  EXPECT_EQ(item.Params, Lines{"0"});
  EXPECT_EQ(static_cast<TIntegratedDSPGain&>(*item.IntDsp).Level(), 0.0);

  // A QPointer turns null once the window is deleted. Escape closes the window, and
  // DeleteClosedWindows performs the deletion.
  QPointer<TGainDSPFrm> closing = &window;
  QTest::keyClick(&window, Qt::Key_Escape);
  env_.DeleteClosedWindows();
  EXPECT_TRUE(closing.isNull());
}

// Configure runs inside the modal effects window: the window it opens must take input, which
// Qt refuses to the windows a modal window blocks.
TEST_F(GainDSPFrmTest, AWindowOpenedWhileAModalWindowIsShownTakesInput) {
  // An application-modal dialog is shown first, before the effect window exists.
  QDialog modal;
  modal.setWindowModality(Qt::ApplicationModal);
  modal.show();
  TDSPItemC& item = env_.AddItem(dspGain, {});
  QPointer<TGainDSPFrm> window = &Open(item);
  // The window must be exposed before its window handle can take the synthetic click.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
  auto* ok = window->findChild<QPushButton*>("btOK");
  ASSERT_NE(ok, nullptr);
  // Through the window system, as a real click comes, so that blocking applies.
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                    ok->mapTo(window.data(), ok->rect().center()));
  env_.DeleteClosedWindows();
  EXPECT_TRUE(window.isNull());
}

TEST_F(GainDSPFrmTest, RemovingAnItemClosesTheWindowOfItsKindWhicheverItemItShows) {
  TDSPItemC& gain = env_.AddItem(dspGain, {});
  TDSPItemC& compressor = env_.AddItem(dspCompressor, {});
  QPointer<TGainDSPFrm> gainWindow = &Open(gain);
  // Each Close function closes the window of its own kind, whichever item that window shows; the
  // gain window survives CloseCompressorDSPFrm.
  OpenCompressorDSPFrm(compressor);
  CloseCompressorDSPFrm();
  EXPECT_EQ(env_.Find<TCompressorDSPFrm>(), nullptr);
  EXPECT_FALSE(gainWindow.isNull());
  CloseGainDSPFrm();
  EXPECT_TRUE(gainWindow.isNull());
}

}  // namespace
}  // namespace linkdesk
