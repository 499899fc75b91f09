// The add-effect dialog and the plug-in folders dialog, on the scripted VST library, and the
// chain they add to as it is saved in player.ini.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "ChainWindowFixture.h"
#include "effects/chain/DSPManager.h"
#include "effects/chain/PluginLists.h"
#include "effects/plugins/BassVstBinding.h"
#include "effects/ui/DSPListFrm.h"
#include "effects/ui/DSPManagerFr.h"
#include "effects/ui/PluginFoldersFrm.h"
#include "support/EnvironmentOverride.h"
#include "support/TempDir.h"

namespace linkdesk::test {
namespace {

using DSPListFrmTest = ChainWindowFixture;

// The dialog's rows once its scan of the VST folder (on threads of its own) has ended.
std::vector<std::string> DialogRows(const QWidget& dialog) {
  const auto* scan = dialog.findChild<QWidget*>(QStringLiteral("pbVstScan"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !scan->isVisibleTo(&dialog); }, 20000));
  const auto* view = dialog.findChild<QListView*>(QStringLiteral("ListView1"));
  std::vector<std::string> rows;
  for (int i = 0; i < view->model()->rowCount(); ++i)
    rows.push_back(view->model()->index(i, 0).data().toString().toStdString());
  return rows;
}

void SelectDialogRow(const QWidget& dialog, int row) {
  auto* view = dialog.findChild<QListView*>(QStringLiteral("ListView1"));
  view->setCurrentIndex(view->model()->index(row, 0));
}

// Opens the add dialog with one VST file in a subfolder and an active built-in Gain already in the
// chain, then adds the VST entry and checks what player.ini holds once the window closes.
TEST_F(DSPListFrmTest, TheAddedEffectIsStoredInPlayerIniWhenTheWindowClosesAndReadBack) {
  WriteVst("sub/voice.so", 2);
  AddBuiltIn(dspGain, psActive);
  Open();
  std::vector<std::string> offered;
  // The handler is registered before the click because clicking btDSPAdd opens the dialog modally;
  // offered is read only after Click returns.
  WhenModalOpens([&offered](QWidget& dialog) {
    offered = DialogRows(dialog);
    // Row 3 is the VST entry, since the three built-ins Equalizer, Compressor and Gain come first
    // in the expected list below.
    SelectDialogRow(dialog, 3);
    ClickChild(dialog, "Button1");
  });
  Click("btDSPAdd");
  // A dialog VST row reads "(VST) <vendor> <effect> [<path under the VST folder>]"; for WriteVst
  // files the vendor is "Test" and the effect is the relative path.
  EXPECT_EQ(offered, (std::vector<std::string>{"Equalizer", "Compressor", "Gain",
                                               "(VST) Test sub/voice.so [sub/voice.so]"}));
  EXPECT_EQ(RowNames(),
            (std::vector<std::string>{"Gain", "(VST) Test sub/voice.so [sub/voice.so]"}));
  // The new VST item arrives unticked, while the Gain that was already there keeps its tick.
  EXPECT_EQ(RowTicks(), (std::vector<bool>{true, false}));

  // OK without a selection adds nothing; Cancel neither.
  WhenModalOpens([](QWidget& dialog) { ClickChild(dialog, "Button1"); });
  Click("btDSPAdd");
  // Button2 closes the dialog with a row selected, and the count check below shows it adds
  // nothing.
  WhenModalOpens([](QWidget& dialog) {
    SelectDialogRow(dialog, 0);
    ClickChild(dialog, "Button2");
  });
  Click("btDSPAdd");
  EXPECT_EQ(RowNames().size(), 2u);

  // Button1 of the effects window closes it, and closing is what writes player.ini.
  ClickChild(*frm, "Button1");
  EXPECT_FALSE(frm->isVisible());
  const std::string saved = ReadFile(env.DataFolder() + "player.ini");
  // Items are stored in chain order with CRLF line ends: the plug-in keeps its full path in
  // PluginPath while DispName keeps the relative form, and the unticked item is saved as psOff.
  EXPECT_NE(saved.find("  MicDSPList = <\r\n"
                       "    item\r\n"
                       "      T = dspIntegrated\r\n"
                       "      DispName = 'Gain'\r\n"
                       "      PluginType = ptDSP\r\n"
                       "      State = psActive\r\n"
                       "      IntDSPKind = dspGain\r\n"
                       "    end\r\n"
                       "    item\r\n"
                       "      T = dspPlugin\r\n"
                       "      DispName = '(VST) Test sub/voice.so [sub/voice.so]'\r\n"
                       "      PluginPath = '" +
                       env.VstFolder() +
                       "sub/voice.so'\r\n"
                       "      PluginType = ptVST\r\n"
                       "      State = psOff\r\n"
                       "      IntDSPKind = dspEqualizer\r\n"
                       "    end>\r\n"),
            std::string::npos)
      << saved;

  // The program started again: new objects read the file.
  frm.reset();
  // Fresh objects reading the same data folder stand for a restart, so nothing can come from the
  // window just destroyed.
  TPlayerIni restarted(env.DataFolder());
  restarted.Read(env.DataFolder());
  TMicDSPFrm again(restarted, env.Ini(), env.DataFolder());
  // Refreshing the reread chain's list view is done as the window would do when shown.
  again.DSPManagerFr().UpdateDSPListView();
  ASSERT_EQ(restarted.MicDSPList.Count(), 2u);
  EXPECT_EQ(restarted.MicDSPList.Items(1).PluginPath, env.VstFolder() + "sub/voice.so");
  EXPECT_EQ(restarted.MicDSPList.Items(0).State, psActive);
  EXPECT_TRUE(restarted.MicDSPList.Items(0).IntDsp);  // running from the window's creation
  // Stops the VST items of the reread chain before the test ends.
  again.DSPManager().StopVST();
}

// Unticking the VST switch in the add dialog asks first; only OK stops plug-ins, and in every
// manager, not just the window's.
TEST_F(DSPListFrmTest, SwitchingVSTOffAsksAndOnOKStopsTheVSTItemsOfEveryManager) {
  AddVst(WriteVst("voice.so", 1), psOff);
  Open();
  // A second manager with its own list and an active item on the same plug-in file shows that the
  // switch reaches managers other than the window's.
  TDSPManager other("Other");
  TDSPItemsC otherList;
  other.DSPList = &otherList;
  TDSPItemC& otherItem = otherList.Add();
  otherItem.PluginType = ptVST;
  otherItem.PluginPath = env.VstFolder() + "voice.so";
  otherItem.State = psActive;

  // Each case is the answer given to the question and whether the VST items stop.
  const struct {
    int answer;
    bool stopped;
  } cases[] = {{IDCANCEL, false}, {IDOK, true}};
  for (const auto& c : cases) {
    // Each pass re-enables VST, loads the binding, ticks row 0 and starts the other manager,
    // giving two live instances.
    env.Ini().AllowVstPlugins = true;
    LoadBassVST();
    Tick(0, true);
    other.StartAllDSPs();
    ASSERT_EQ(env.Vst().LiveInstances(), 2);
    // A non-default value on parameter 0, so that stopping on OK can be seen to store it as the
    // text "0.125".
    BassVst().SetParam(Item(0).H, 0, 0.125f);

    MessageBoxRecorder answers(c.answer);
    TDSPListFrm dialog;
    dialog.show();
    // Four rows: the three built-ins plus voice.so.
    ASSERT_EQ(DialogRows(dialog).size(), 4u);
    // Clicking the ticked box unticks it, which raises the question.
    ClickChild(dialog, "chVstplugins");
    ASSERT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(answers.Boxes()[0].text, "All VST plugins will be stopped. Are you sure?");
    EXPECT_EQ(answers.Boxes()[0].caption, "Turn off VST plugins");
    EXPECT_EQ(answers.Boxes()[0].flags, MB_ICONWARNING | MB_OKCANCEL);
    EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("chVstplugins"))->isChecked(),
              !c.stopped);
    EXPECT_EQ(env.Ini().AllowVstPlugins, !c.stopped);
    EXPECT_EQ(env.Vst().LiveInstances(), c.stopped ? 0 : 2);
    // After OK the VST row leaves the list, leaving the three built-ins.
    EXPECT_EQ(DialogRows(dialog).size(), c.stopped ? 3u : 4u);
    // Stopped while switched on: the items stay ticked, their parameters captured.
    EXPECT_EQ(RowTicks(), std::vector<bool>{true});
    if (c.stopped) {
      EXPECT_EQ(Item(0).Params, std::vector<std::string>{"0.125"});
    }
    // Stops the other manager and unticks row 0 so the next case starts with no instances.
    other.StopVST();
    Tick(0, false);
  }

  // Ticking asks nothing.
  MessageBoxRecorder answers;
  TDSPListFrm dialog;
  dialog.show();
  ClickChild(dialog, "chVstplugins");
  EXPECT_TRUE(answers.Boxes().empty());
  EXPECT_TRUE(env.Ini().AllowVstPlugins);
}

// Changing the VST switch writes the system ini at once, and switching on starts ticked VST items.
TEST_F(DSPListFrmTest, ASwitchChangeReachesSystemIniAtOnceAndTickedVSTItemsRunAgain) {
  // Saved as false so storedSwitch, which reads the file, sees the change.
  env.Ini().AllowVstPlugins = false;
  env.Ini().Save(env.DataFolder());
  AddVst(WriteVst("voice.so", 1), psActive);
  Open();
  // With VST off, the ticked item has no handle after Open.
  ASSERT_EQ(Item(0).H, 0u);
  // Reads the system ini freshly from disk, so it reports only what has been written, not the
  // in-memory settings.
  const auto storedSwitch = [this] {
    TSystemIni stored(env.DataFolder(), "");
    stored.Read(env.DataFolder());
    return stored.AllowVstPlugins;
  };
  TDSPListFrm dialog;
  dialog.show();

  // Ticking stores true at once and gives the ticked item a handle.
  ClickChild(dialog, "chVstplugins");
  EXPECT_TRUE(storedSwitch());
  EXPECT_NE(Item(0).H, 0u);

  // A changed folder stops the VST items; the ticked one whose file is still there runs again.
  TempDir other;
  // In the folders dialog Edit2 holds the VST folder and Button3 stores it.
  WhenModalOpens([&other](QWidget& folders) {
    folders.findChild<QLineEdit*>(QStringLiteral("Edit2"))
        ->setText(QString::fromStdString(other.Path()));
    ClickChild(folders, "Button3");
  });
  // Button3 of the add dialog opens the folders dialog.
  ClickChild(dialog, "Button3");
  // A handle and exactly one live instance show the item was restarted, not started twice.
  EXPECT_NE(Item(0).H, 0u);
  EXPECT_EQ(env.Vst().LiveInstances(), 1);

  ClickChild(dialog, "chVstplugins");  // the box is answered with OK
  // After OK the stored switch is off and the item's handle is cleared.
  EXPECT_FALSE(storedSwitch());
  EXPECT_EQ(Item(0).H, 0u);
}

// The folders dialog trims and stores the VST folder; the list is scanned again only when the
// folder really changed.
TEST_F(DSPListFrmTest, TheFoldersDialogStoresTheVSTFolderAndAChangedFolderIsScannedAgain) {
  WriteVst("old.so", 1);
  TempDir other;
  // A second folder holding a scripted plug-in whose vendor and effect make the row "(VST) Other
  // New [new.so]".
  EffectsEnvironment::WriteAnyFile(other.File("new.so"),
                                   "fake vst plug-in\nvendor=Other\neffect=New\nparams=0\n");
  const std::string upper = QString::fromStdString(other.Path()).toUpper().toStdString();
  TDSPListFrm dialog;
  dialog.show();
  EXPECT_EQ(DialogRows(dialog).back(), "(VST) Test old.so [old.so]");

  // Each case gives the text typed into Edit2, the button pressed, the expected stored VSTFolder
  // and the dialog's last row afterwards.
  const struct {
    std::string typed;
    const char* button;
    std::vector<std::string> stored;
    std::string lastRow;
  } cases[] = {
      {"  " + other.Path() + "  ", "Button4", {env.VstFolder()}, "(VST) Test old.so [old.so]"},
      {" " + other.Path().substr(0, other.Path().size() - 1) + "\t",
       "Button3",
       {other.Path()},
       "(VST) Other New [new.so]"},
      // The same folder in another letter case counts as unchanged: the list is not rebuilt.
      {upper, "Button3", {upper}, "(VST) Other New [new.so]"},
      {env.VstFolder(), "Button3", {env.VstFolder()}, "(VST) Test old.so [old.so]"},
  };
  // The first case shows Button4 leaves folder and list unchanged whatever was typed; the second
  // that spaces and a tab are trimmed and a final "/" added, so " <dir without its last />\t" is
  // stored as "<dir>/".
  for (const auto& c : cases) {
    WhenModalOpens([&c, this](QWidget& folders) {
      // Edit1 shows the plug-ins folder and cannot be edited, checked on every opening.
      auto* edit1 = folders.findChild<QLineEdit*>(QStringLiteral("Edit1"));
      EXPECT_EQ(edit1->text().toStdString(), env.PluginsFolder());
      EXPECT_TRUE(edit1->isReadOnly());
      folders.findChild<QLineEdit*>(QStringLiteral("Edit2"))
          ->setText(QString::fromStdString(c.typed));
      ClickChild(folders, c.button);
    });
    ClickChild(dialog, "Button3");
    EXPECT_EQ(env.Ini().VSTFolder, c.stored) << c.typed << c.button;
    EXPECT_EQ(DialogRows(dialog).back(), c.lastRow) << c.typed << c.button;
  }
}

// Refresh rescans the VST folder and picks up removed, changed and added files without disturbing
// running items.
TEST_F(DSPListFrmTest, RefreshListFindsAddedRemovedAndChangedFilesAndLeavesRunningItemsRunning) {
  AddVst(WriteVst("gone.so", 1), psActive);
  WriteVst("kept.so", 1);
  Open();
  // gone.so is ticked, so it runs from Open.
  ASSERT_EQ(env.Vst().LiveInstances(), 1);
  TDSPListFrm dialog;
  dialog.show();
  EXPECT_EQ(DialogRows(dialog), (std::vector<std::string>{"Equalizer", "Compressor", "Gain",
                                                          "(VST) Test gone.so [gone.so]",
                                                          "(VST) Test kept.so [kept.so]"}));

  // The folder changes three ways at once: a file removed, a file's vendor and effect rewritten,
  // and a file added in a subfolder.
  std::filesystem::remove(env.VstFolder() + "gone.so");
  env.WriteVstPlugin("kept.so", "Changed", "kept", "0");
  WriteVst("sub/added.so", 1);
  // Button4 of the add dialog rescans the folder.
  ClickChild(dialog, "Button4");
  // kept.so is read again, so its row now shows the vendor "Changed".
  EXPECT_EQ(
      DialogRows(dialog),
      (std::vector<std::string>{"Equalizer", "Compressor", "Gain", "(VST) Changed kept [kept.so]",
                                "(VST) Test sub/added.so [sub/added.so]"}));
  // The running item whose file was removed keeps its handle and its one instance; the refresh
  // only rebuilds the dialog's list.
  EXPECT_NE(Item(0).H, 0u);
  EXPECT_EQ(env.Vst().LiveInstances(), 1);
}

// Dialog rows are sorted, long names stay readable, and both Enter and a double-click add the
// current row.
TEST_F(DSPListFrmTest, NamesAreSortedFullyReadableAndAddedByEnterOrDoubleClick) {
  const std::string longName = "a plug-in whose name is much wider than the dialog.so";
  // The sort ignores letter case: "a plug-in…" and "Beta" come before "zeta", whereas a byte order
  // would put "Beta" before "a".
  WriteVst("zeta.so", 1);
  WriteVst("Beta.so", 1);
  WriteVst(longName, 1);
  Open();
  // Each case adds the current row one way: by Enter, or by a double-click.
  const struct {
    const char* name;
    std::function<void(QListView&, const QModelIndex&)> act;
  } cases[] = {
      {"Enter",
       [](QListView& view, const QModelIndex&) { QTest::keyClick(&view, Qt::Key_Return); }},
      {"double-click",
       [](QListView& view, const QModelIndex& row) {
         // The mouse click gives press and release, then a double-click event and a final release,
         // the events a real double-click brings.
         const QPoint at = view.visualRect(row).center();
         QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
         QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
         QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
       }},
  };
  for (const auto& c : cases) {
    // The same checks run each time the dialog opens, before that pass's action adds a row.
    WhenModalOpens([&](QWidget& dialog) {
      EXPECT_EQ(
          DialogRows(dialog),
          (std::vector<std::string>{
              "Equalizer", "Compressor", "Gain", "(VST) Test " + longName + " [" + longName + "]",
              "(VST) Test Beta.so [Beta.so]", "(VST) Test zeta.so [zeta.so]"}));
      auto* view = dialog.findChild<QListView*>(QStringLiteral("ListView1"));
      const QModelIndex longRow = view->model()->index(3, 0);
      // Tooltip and accessible text equal the full name, so a clipped name is still available.
      EXPECT_EQ(longRow.data(Qt::ToolTipRole), longRow.data());
      EXPECT_EQ(longRow.data(Qt::AccessibleTextRole), longRow.data());
      EXPECT_GT(dialog.width(), 312);
      // The viewport is at least as wide as column 0's widest hint, so no name is cut.
      EXPECT_GE(view->viewport()->width(), view->sizeHintForColumn(0)) << c.name;
      // Both hints stay hidden while plug-ins are listed and VST is allowed.
      EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("lbVstOffHint"))->isVisible());
      EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("lbNoPluginsHint"))->isVisible());
      // Row 4 is Beta in the sorted list.
      const QModelIndex beta = view->model()->index(4, 0);
      view->setCurrentIndex(beta);
      c.act(*view, beta);
    });
    Click("btDSPAdd");
  }
  // Both ways added Beta, so the same plug-in may appear twice in the chain.
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"(VST) Test Beta.so [Beta.so]",
                                                  "(VST) Test Beta.so [Beta.so]"}));
}

// With an empty VST folder, one of two hints tells the user how to get plug-ins listed.
TEST_F(DSPListFrmTest, WithoutPluginsTheDialogSaysHowToShowThem) {
  // Each case gives the VST switch, the hint shown and the hint hidden.
  const struct {
    bool vstAllowed;
    const char* shown;
    const char* hidden;
  } cases[] = {{false, "lbVstOffHint", "lbNoPluginsHint"},
               {true, "lbNoPluginsHint", "lbVstOffHint"}};
  for (const auto& c : cases) {
    env.Ini().AllowVstPlugins = c.vstAllowed;
    TDSPListFrm dialog;
    dialog.show();
    // Only the three built-ins are listed.
    EXPECT_EQ(DialogRows(dialog).size(), 3u);
    EXPECT_TRUE(dialog.findChild<QLabel*>(QString::fromLatin1(c.shown))->isVisible());
    EXPECT_FALSE(dialog.findChild<QLabel*>(QString::fromLatin1(c.hidden))->isVisible());
    // A disabled check box whose tooltip says why its plug-in kind cannot run.
    const auto* winamp = dialog.findChild<QCheckBox*>(QStringLiteral("Label45"));
    EXPECT_FALSE(winamp->isEnabled());
    EXPECT_EQ(winamp->toolTip(),
              "Winamp DSP plug-ins are Windows libraries and cannot run on this system.");
  }
  env.Ini().AllowVstPlugins = true;
  TDSPListFrm dialog;
  dialog.show();
  // A file written after the dialog opened shows up only after Button4 rescans.
  WriteVst("found.so", 1);
  ClickChild(dialog, "Button4");
  EXPECT_EQ(DialogRows(dialog).size(), 4u);
  EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("lbNoPluginsHint"))->isVisible());
}

// The folder picker starts from the typed folder; its answer replaces the text unless it comes
// back empty.
TEST_F(DSPListFrmTest, TheFolderPickerStartsInTheTypedFolderAndReplacesItsText) {
  // The stored folder has spaces around it; the edit shows it trimmed with the final "/" kept.
  env.Ini().VSTFolder = {"  /opt/vst/  "};
  TPluginFoldersFrm folders;
  QString asked;
  QString answer = QStringLiteral("/chosen/folder");
  // Replacing ChooseFolder keeps the picker dialog from opening and records the start folder it is
  // given.
  folders.ChooseFolder = [&](QWidget*, const QString& start) {
    asked = start;
    return answer;
  };
  folders.show();
  auto* edit2 = folders.findChild<QLineEdit*>(QStringLiteral("Edit2"));
  EXPECT_EQ(edit2->text(), "/opt/vst/");
  // Button2 opens the picker.
  ClickChild(folders, "Button2");
  EXPECT_EQ(asked, "/opt/vst/");
  EXPECT_EQ(edit2->text(), answer);
  // An empty answer stands for a cancelled picker and leaves the text as it was.
  answer.clear();  // cancelled
  ClickChild(folders, "Button2");
  EXPECT_EQ(edit2->text(), "/chosen/folder");
  // Button3 stores the text with a "/" added: "/chosen/folder" becomes "/chosen/folder/".
  ClickChild(folders, "Button3");
  EXPECT_EQ(env.Ini().VSTFolder, std::vector<std::string>{"/chosen/folder/"});
}

// The real VST library, whose probes run in helper processes: a plug-in that hangs in its probe
// holds up neither the dialog nor the other files, and Cancel ends the scan with what it found.
TEST(DSPListFrmScanTest, TheDialogAnswersWhileAProbeHangsAndCancelEndsTheScan) {
  // Uses its own environment instead of the fixture, so it runs against the real VST library.
  EffectsEnvironment env;
  MessageBoxRecorder boxes;
  // XDG_CACHE_HOME points at a temporary folder so the probe cache written during the scan can be
  // read at the end.
  const TempDir cache;
  const EnvironmentOverride cacheHome("XDG_CACHE_HOME", cache.Path());
  env.UseVstLibraryIn(LINKDESK_REAL_VST_DIR "/");
  env.Ini().AllowVstPlugins = true;
  // Links an installed plug-in into the VST folder; the test needs that file on the system.
  std::filesystem::create_symlink("/usr/lib/vst/3BandEQ-vst.so", env.VstFolder() + "eq.so");
  std::filesystem::copy_file(LINKDESK_VST_HANGING_PLUGIN, env.VstFolder() + "hang.so");

  TDSPListFrm dialog;
  dialog.show();
  const auto* progress = dialog.findChild<QLabel*>(QStringLiteral("lbVstScan"));
  // Waits for the progress text to reach "1 of 2", while the second file's probe hangs.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return progress->text() == QStringLiteral("Scanning VST plug-ins: 1 of 2"); }, 20000))
      << progress->text().toStdString();
  // The hanging probe goes on (30 s at most), and the dialog's events with it.
  int beats = 0;
  // A 10 ms timer over 200 ms must fire more than 5 times, which shows the event loop keeps
  // running during the hanging probe.
  QTimer heartbeat;
  QObject::connect(&heartbeat, &QTimer::timeout, [&beats] { ++beats; });
  heartbeat.start(10);
  QTest::qWait(200);
  EXPECT_GT(beats, 5);
  const auto* view = dialog.findChild<QListView*>(QStringLiteral("ListView1"));
  EXPECT_EQ(view->model()->rowCount(), 3);  // the built-in effects meanwhile
  EXPECT_TRUE(dialog.findChild<QWidget*>(QStringLiteral("pbVstScan"))->isVisible());

  // Cancel ends the scan with what it had found.
  ClickChild(dialog, "btVstScanCancel");

  EXPECT_FALSE(dialog.findChild<QWidget*>(QStringLiteral("pbVstScan"))->isVisible());
  // Only the probed plug-in is listed; the hanging file is left out.
  EXPECT_EQ(DialogRows(dialog), (std::vector<std::string>{"Equalizer", "Compressor", "Gain",
                                                          "(VST) DISTRHO 3 Band EQ [eq.so]"}));
  EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("lbScanCancelledHint"))->isVisible());
  EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("lbNoPluginsHint"))->isVisible());
  // The cache holds the finished probe of eq.so but nothing for hang.so, whose probe never ended.
  const std::string cached = ReadFile(cache.File("Quillmark/Linkdesk/vst-probes.txt"));
  EXPECT_NE(cached.find("eq.so"), std::string::npos) << cached;
  EXPECT_EQ(cached.find("hang.so"), std::string::npos) << cached;
  // Cancelling raises no box.
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace linkdesk::test
