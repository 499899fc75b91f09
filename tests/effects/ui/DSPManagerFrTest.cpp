// The microphone effects window and its chain frame on a real chain with the scripted VST library.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <utility>

#include "ChainWindowFixture.h"
#include "effects/chain/DSPManager.h"
#include "effects/chain/EffectNumbers.h"
#include "effects/plugins/BassVstBinding.h"
#include "effects/ui/BuiltInEffectWindows.h"
#include "effects/ui/DSPManagerFr.h"
#include "effects/ui/EffectWindow.h"
#include "effects/ui/FrmVSTParam.h"

namespace linkdesk::test {
namespace {

using DSPManagerFrTest = ChainWindowFixture;

// The built-in effect windows that are open: class name and the item each edits, by name.
std::vector<std::pair<std::string, const TDSPItemC*>> OpenEffectWindows() {
  // Lists the visible TEffectWindow top-level widgets as class name and edited item; qobject_cast
  // skips widgets of other classes.
  std::vector<std::pair<std::string, const TDSPItemC*>> open;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<TEffectWindow*>(widget); window && window->isVisible())
      open.emplace_back(window->metaObject()->className(), &window->D);
  }
  // Sorted by class name (then address) so comparisons do not depend on the order of top-level
  // widgets.
  std::ranges::sort(open);
  return open;
}

// Open fills the rows from the chain and starts each ticked item at once.
TEST_F(DSPManagerFrTest, RowsShowTheChainAndItsSwitchedOnItemsRunFromTheStart) {
  AddVst(WriteVst("voice.so", 2, "320x200"), psActive);
  AddBuiltIn(dspGain, psOff);
  AddBuiltIn(dspCompressor, psActive);
  Open();

  EXPECT_EQ(RowNames(), (std::vector<std::string>{"(VST) voice.so", "Gain", "Compressor"}));
  EXPECT_EQ(RowTicks(), (std::vector<bool>{true, false, true}));
  // Only ticked items run: one VST instance, the active Compressor running, the unticked Gain not.
  EXPECT_EQ(env.Vst().LiveInstances(), 1);
  EXPECT_NE(Item(0).H, 0u);
  EXPECT_FALSE(Item(1).IntDsp);
  EXPECT_TRUE(Item(2).IntDsp);
  EXPECT_EQ(frm->findChild<TDSPManagerFr*>()->objectName(), "MicDSPManagerFrame");
  EXPECT_TRUE(frm->DSPManagerFr().property("linkdeskFrame").toBool());
  EXPECT_EQ(frm->DSPManager().Name(), "Mic");
  // Rows leave room around their check boxes.
  const QRect firstRow = List().visualRect(List().model()->index(0, 0));
  // Rows must be 6 pixels taller than the check indicator: a 13-pixel indicator needs rows of at
  // least 19.
  EXPECT_GE(firstRow.height(), List().style()->pixelMetric(QStyle::PM_IndicatorHeight) + 6);

  // The ticked VST row opens its editor without being switched off and on first.
  Select(0);
  // Configure on the running VST row opens its parameter window without asking anything.
  Click("btDSPConfig");
  EXPECT_TRUE(boxes.Boxes().empty());
  auto* parameters = dynamic_cast<TFrmVSTParam*>(Item(0).Frm.get());
  ASSERT_NE(parameters, nullptr);
  // A window inside the effects window, so that the effects window's modal session lets the user
  // work in it; it stays with its item when the effects window goes.
  EXPECT_EQ(parameters->parentWidget(), frm.get());
  EXPECT_TRUE(parameters->isWindow());
  // Destroying the effects window leaves the parameter window without a parent but still held by
  // the item's Frm.
  frm.reset();
  EXPECT_EQ(parameters->parentWidget(), nullptr);
  EXPECT_EQ(Item(0).Frm.get(), static_cast<TItemWindow*>(parameters));
}

// Configure on a VST row that is not running shows one box giving the reason and opens no window.
TEST_F(DSPManagerFrTest, ConfigureOnAVSTRowThatDoesNotRunSaysWhy) {
  // Each case is one reason the row does not run and the text expected in the box.
  const struct {
    const char* name;
    bool vstAllowed;
    bool fileThere;
    TPluginState state;
    std::string text;
  } cases[] = {
      {"switched off kind", false, true, psActive,
       "VST plug-ins are turned off (tick \"VST plug-ins\" in the dialog of the \"+\" button)."},
      {"missing file", true, false, psActive,
       "The plug-in file \"" + env.VstFolder() + "gone.so\" does not exist."},
      {"not ticked", true, true, psOff, "The effect is switched off: tick it to start it."},
  };
  for (const auto& c : cases) {
    // Cleared so that each case has exactly one item, at row 0.
    playerIni.MicDSPList.Clear();
    env.Ini().AllowVstPlugins = c.vstAllowed;
    // For the missing-file case the path points into the VST folder but no file is written.
    AddVst(c.fileThere ? WriteVst("voice.so", 1) : env.VstFolder() + "gone.so", c.state);
    MessageBoxRecorder answers;
    Open();
    Select(0);
    Click("btDSPConfig");
    ASSERT_EQ(answers.Boxes().size(), 1u) << c.name;
    EXPECT_EQ(answers.Boxes()[0].text, c.text) << c.name;
    EXPECT_EQ(answers.Boxes()[0].caption, "VST") << c.name;
    EXPECT_FALSE(Item(0).Frm) << c.name;
    // Destroys the window so the next case's Open builds a new one.
    frm.reset();
  }
}

// Up on the first row and Down on the last change nothing; a real move restarts the chain and
// keeps its moved row selected.
TEST_F(DSPManagerFrTest, MovesAtTheEndsDoNothingAndAMoveRestartsTheChainKeepingTheRow) {
  AddBuiltIn(dspEqualizer, psOff);
  AddVst(WriteVst("a.so", 1), psActive);
  AddBuiltIn(dspGain, psActive);
  Open();
  // Only the ticked VST file is set up; TakeLog returns the log and empties it, so each later
  // check sees only new steps.
  EXPECT_EQ(env.Vst().TakeLog(), "set 0 49 a.so\n");
  const auto names = RowNames();
  const struct {
    int row;
    const char* button;
  } ends[] = {{0, "btDSPUp"}, {2, "btDSPDown"}};
  // Each case is an end of the list and the button that would move past it.
  for (const auto& end : ends) {
    Select(end.row);
    Click(end.button);
    EXPECT_EQ(RowNames(), names) << end.button;
    EXPECT_EQ(env.Vst().TakeLog(), "") << end.button;
  }

  // Moving row 1 down puts the VST item last, and the selection follows it to row 2.
  Select(1);
  Click("btDSPDown");
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Equalizer", "Gain", "(VST) a.so"}));
  EXPECT_EQ(SelectedRow(), 2);
  // The whole chain restarted in its new order: the switched-on items run, the other does not.
  EXPECT_EQ(env.Vst().TakeLog(), "remove 0 1\nset 0 49 a.so\nsetparam 2 0 0.5\n");
  EXPECT_TRUE(Item(1).IntDsp);
  EXPECT_FALSE(Item(0).IntDsp);
  EXPECT_NE(Item(2).H, 0u);

  // Moving back up restores the first order, and the chain restarts with the same steps.
  Click("btDSPUp");
  EXPECT_EQ(RowNames(), names);
  EXPECT_EQ(SelectedRow(), 1);
  EXPECT_EQ(env.Vst().TakeLog(), "remove 0 2\nset 0 49 a.so\nsetparam 3 0 0.5\n");
}

// Unticking a VST row stores its current parameter values, and ticking it again applies them to
// the new instance.
TEST_F(DSPManagerFrTest, ATickedAgainVSTRowGetsTheParametersItHadWhenItWasCleared) {
  TDSPItemC& vst = AddVst(WriteVst("voice.so", 1), psOff);
  // Parameters stored before the first start; ticking applies them, as GetParam shows.
  vst.Params = {"0.25"};
  Open();
  Tick(0, true);
  ASSERT_NE(vst.H, 0u);
  EXPECT_FLOAT_EQ(BassVst().GetParam(vst.H, 0), 0.25f);
  BassVst().SetParam(vst.H, 0, 0.75f);  // as the plug-in's editor does
  // Empties the log so the check after re-ticking sees only those steps.
  env.Vst().TakeLog();

  // Unticking clears the handle and captures the value set since the start, 0.75, into Params.
  Tick(0, false);
  EXPECT_EQ(vst.State, psOff);
  EXPECT_EQ(vst.H, 0u);
  EXPECT_EQ(vst.Params, std::vector<std::string>{"0.75"});
  Tick(0, true);
  // The new instance gets 0.75 applied.
  EXPECT_EQ(env.Vst().TakeLog(), "remove 0 1\nset 0 49 voice.so\nsetparam 2 0 0.75\n");
  EXPECT_EQ(RowTicks(), std::vector<bool>{true});
}

// A plug-in that fails by itself is reported once, shown in its row, and restarted by Configure
// with its parameters kept.
TEST_F(DSPManagerFrTest, APluginThatStoppedOnItsOwnIsToldOnceShownInItsRowAndStartedAgain) {
  AddVst(WriteVst("voice.so", 2), psActive);
  Open();
  const uint32_t first = Item(0).H;
  ASSERT_NE(first, 0u);
  // A value set before the failure that the restarted instance must get back.
  BassVst().SetParam(first, 1, 0.375f);
  env.Vst().Fail(first, "crashed: Segmentation fault");
  // Two checks give one box, so a failure is reported only once.
  frm->DSPManagerFr().CheckVSTFaults();
  frm->DSPManagerFr().CheckVSTFaults();
  // The failure reason is added to the row name in parentheses.
  EXPECT_EQ(RowNames(), std::vector<std::string>{"(VST) voice.so (crashed: Segmentation fault)"});
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text,
            "The VST plug-in \"(VST) voice.so\" stopped (crashed: Segmentation fault). Its "
            "sound passes unchanged; Configure starts it again.");

  {
    // Answers Yes to the restart question.
    MessageBoxRecorder yes(IDYES);
    Select(0);
    Click("btDSPConfig");
    ASSERT_EQ(yes.Boxes().size(), 1u);
    EXPECT_EQ(yes.Boxes()[0].text,
              "The plug-in stopped (crashed: Segmentation fault). Start it again?");
  }
  // A new handle with one live instance shows the failed instance was replaced, not added to.
  EXPECT_NE(Item(0).H, first);
  EXPECT_NE(Item(0).H, 0u);
  EXPECT_EQ(env.Vst().LiveInstances(), 1);
  EXPECT_EQ(RowNames(), std::vector<std::string>{"(VST) voice.so"});
  EXPECT_FLOAT_EQ(BassVst().GetParam(Item(0).H, 1), 0.375f);
}

// Parameter values set in the plug-in's editor reach player.ini both through OK and through
// SaveChain at exit.
TEST_F(DSPManagerFrTest, WhatTheEditorSetIsInPlayerIniAfterOKAndAfterSavingTheChainAtExit) {
  AddVst(WriteVst("voice.so", 2), psActive);
  // Each case saves a different value one way, so a value left from the first case cannot pass the
  // second.
  const struct {
    const char* name;
    float value;
    std::function<void(TMicDSPFrm&)> save;
  } cases[] = {
      {"OK", 0.125f, [](TMicDSPFrm& window) { ClickChild(window, "Button1"); }},
      {"exit", 0.875f, [](TMicDSPFrm& window) { window.SaveChain(); }},
  };
  for (const auto& c : cases) {
    Open();
    ASSERT_NE(Item(0).H, 0u) << c.name;
    BassVst().SetParam(Item(0).H, 1, c.value);  // as the plug-in's editor does
    c.save(*frm);
    // Stops the plug-in before the window is destroyed and the file reread.
    frm->DSPManager().StopVST();
    frm.reset();

    TPlayerIni restarted(env.DataFolder());
    restarted.Read(env.DataFolder());
    ASSERT_EQ(restarted.MicDSPList.Count(), 1u) << c.name;
    // The stored value is the text FormatParamValue makes from the float.
    EXPECT_EQ(restarted.MicDSPList.Items(0).Params[1], FormatParamValue(c.value)) << c.name;
  }
}

// Rows of plug-in kinds that are switched off cannot be ticked; built-in rows can.
TEST_F(DSPManagerFrTest, PluginsOfASwitchedOffKindCannotBeTickedBuiltInsAlwaysCan) {
  AddVst(WriteVst("voice.so", 1), psOff);
  AddWinampDSP("dsp_echo.dll", psOff);
  AddBuiltIn(dspGain, psOff);
  env.Ini().AllowVstPlugins = false;
  env.Ini().AllowWinampPlugins = false;
  Open();
  // Rows 0 and 1 are the two plug-in kinds; each tick is refused and the item stays psOff.
  for (int row : {0, 1}) {
    Tick(row, true);
    EXPECT_EQ(RowTicks()[static_cast<size_t>(row)], false) << row;
    EXPECT_EQ(Item(static_cast<size_t>(row)).State, psOff) << row;
  }
  // One warning per refused tick.
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  for (const RecordedBox& box : boxes.Boxes()) {
    EXPECT_EQ(box.text,
              "Plugins of this type are turned off. Please click the \"+\" button and turn on "
              "plugins (VST or Winamp DSP).");
    EXPECT_EQ(box.caption, "Plugins");
    EXPECT_EQ(box.flags, MB_ICONWARNING);
  }
  // The built-in ticks and runs with no further box, and no VST instance starts.
  Tick(2, true);
  EXPECT_EQ(RowTicks(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(Item(2).IntDsp);
  EXPECT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(env.Vst().LiveInstances(), 0);
}

// UACCallback gates every button: while it returns false nothing changes; once it returns true,
// Remove stops and deletes the item.
TEST_F(DSPManagerFrTest, RemoveStopsAndDeletesTheSelectedItemAndAFalsePermissionBlocksEverything) {
  AddBuiltIn(dspGain, psOff);
  AddVst(WriteVst("voice.so", 1), psOff);
  Open();
  // Loads the VST binding so the tick starts an instance.
  LoadBassVST();
  Tick(1, true);
  ASSERT_EQ(env.Vst().LiveInstances(), 1);

  frm->DSPManagerFr().UACCallback = [] { return false; };
  Select(1);
  for (const char* button : {"btDSPRemove", "btDSPUp", "btDSPConfig"}) Click(button);
  // No modal handler is registered, so the test returning at all shows Add was blocked.
  Click("btDSPAdd");  // would open a modal dialog if it were allowed
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Gain", "(VST) voice.so"}));
  EXPECT_FALSE(Item(1).Frm);

  frm->DSPManagerFr().UACCallback = [] { return true; };
  Select(1);
  Click("btDSPRemove");
  EXPECT_EQ(RowNames(), std::vector<std::string>{"Gain"});
  EXPECT_EQ(env.Vst().LiveInstances(), 0);
  // The item is gone from player.ini's list, the same list the window edits.
  EXPECT_EQ(playerIni.MicDSPList.Count(), 1u);
}

// A VST plug-in without an editor opens its parameter list both in the normal view and in the text
// view.
TEST_F(DSPManagerFrTest, AVSTPluginWithoutEditorOpensItsParameterListInEitherView) {
  AddVst(WriteVst("plain.so", 3), psOff);
  // The text view is chosen when both screen-reader settings are on.
  for (bool textUI : {false, true}) {
    env.Ini().ScreenReaderMode = textUI;
    env.Ini().ScreenReaderVSTTextUI = textUI;
    MessageBoxRecorder answers;
    Open();
    EXPECT_EQ(frm->DSPManagerFr().VSTUseTextUI(), textUI);
    LoadBassVST();
    Tick(0, true);
    Select(0);
    Click("btDSPConfig");
    EXPECT_TRUE(answers.Boxes().empty()) << textUI;
    auto* parameters = dynamic_cast<TFrmVSTParam*>(Item(0).Frm.get());
    ASSERT_NE(parameters, nullptr) << textUI;
    EXPECT_TRUE(parameters->isVisible());
    // One UI entry per parameter, three here.
    EXPECT_EQ(parameters->UI.size(), 3u) << textUI;
    // Unticking stops the instance before the next pass opens a new window.
    Tick(0, false);
  }
}

// Each built-in kind opens its own window on its item, and removing an item closes only its
// window.
TEST_F(DSPManagerFrTest, ABuiltInRowIsConfiguredInTheWindowOfItsKindAndRemoveClosesOnlyThatOne) {
  AddBuiltIn(dspEqualizer, psOff);
  AddBuiltIn(dspCompressor, psOff);
  AddBuiltIn(dspGain, psOff);
  Open();
  for (int row : {0, 1, 2}) {
    Select(row);
    Click("btDSPConfig");
  }
  // Sorted by class name, so the order differs from row order.
  EXPECT_EQ(OpenEffectWindows(), (std::vector<std::pair<std::string, const TDSPItemC*>>{
                                     {"linkdesk::TCompressorDSPFrm", &Item(1)},
                                     {"linkdesk::TEqDSPFrm", &Item(0)},
                                     {"linkdesk::TGainDSPFrm", &Item(2)}}));

  // Removing the Compressor closes its window; the Gain window now edits the item at row 1.
  Select(1);
  Click("btDSPRemove");
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Equalizer", "Gain"}));
  EXPECT_EQ(OpenEffectWindows(),
            (std::vector<std::pair<std::string, const TDSPItemC*>>{
                {"linkdesk::TEqDSPFrm", &Item(0)}, {"linkdesk::TGainDSPFrm", &Item(1)}}));
  for (TIntDSPKind kind : {dspEqualizer, dspGain}) CloseBuiltInEffectWindow(kind);
  EXPECT_TRUE(OpenEffectWindows().empty());
}

// A mouse click or Space toggles a row's tick, and a double-click opens its configuration.
TEST_F(DSPManagerFrTest, TheUserTicksWithTheMouseOrSpaceAndADoubleClickConfigures) {
  AddBuiltIn(dspGain, psOff);
  AddVst(WriteVst("plain.so", 1), psOff);
  Open();
  QTreeView& list = List();
  const QAbstractItemModel& rows = *list.model();
  // A click at the centre of row 0's first column ticks it and starts the built-in.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualRect(rows.index(0, 0)).center());
  EXPECT_EQ(RowTicks(), (std::vector<bool>{true, false}));
  EXPECT_TRUE(Item(0).IntDsp);
  Select(0);
  // Space on the selected row unticks it again.
  QTest::keyClick(&list, Qt::Key_Space);
  EXPECT_EQ(RowTicks(), (std::vector<bool>{false, false}));
  EXPECT_FALSE(Item(0).IntDsp);

  // The VST row runs, and its plug-in has no editor: configuring it opens its parameter list.
  LoadBassVST();
  Tick(1, true);
  // What a double-click brings: press, release, double-click, release.
  const QPoint name = list.visualRect(rows.index(1, 1)).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, name);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, name);
  QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, name);
  EXPECT_EQ(SelectedRow(), 1);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(Item(1).Frm);
}

// Enter configures the selected effect; with nothing selected it acts as OK and closes the window.
TEST_F(DSPManagerFrTest, EnterConfiguresTheSelectedEffectAndWithoutASelectionPressesOK) {
  AddBuiltIn(dspGain, psOff);
  Open();
  Select(0);
  // With a row selected, Return opens that item's built-in window and the effects window stays
  // open.
  QTest::keyClick(&List(), Qt::Key_Return);
  EXPECT_TRUE(frm->isVisible());
  EXPECT_EQ(
      OpenEffectWindows(),
      (std::vector<std::pair<std::string, const TDSPItemC*>>{{"linkdesk::TGainDSPFrm", &Item(0)}}));
  CloseBuiltInEffectWindow(dspGain);

  List().clearSelection();
  // Without a selection Enter closes the effects window, and no effect window opens.
  QTest::keyClick(&List(), Qt::Key_Enter);
  EXPECT_FALSE(frm->isVisible());
  EXPECT_TRUE(OpenEffectWindows().empty());
}

}  // namespace
}  // namespace linkdesk::test
