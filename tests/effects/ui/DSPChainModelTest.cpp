// The chain model on its own, on the chain fixture's items without the window: names, ticks,
// grey rows, ticks that start and stop items, and rows that follow the list, under Qt's model
// checker.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <functional>

#include "ChainWindowFixture.h"
#include "effects/chain/DSPManager.h"
#include "effects/ui/DSPChainModel.h"

namespace linkdesk::test {
namespace {

// colCheck holds each row's tick and colName its display name.
constexpr int colCheck = TDSPChainModel::colCheck;
constexpr int colName = TDSPChainModel::colName;

class DSPChainModelTest : public ChainWindowFixture {
 protected:
  // The manager works on the fixture's microphone chain.
  DSPChainModelTest() {
    manager.DSPList = &playerIni.MicDSPList;
    // As the chain frame does: every start and stop brings the rows up to date.
    manager.OnChange = [this](TDSPManager&) {
      ++changes;
      model.Refresh();
    };
  }

  // This reads the model directly, unlike the fixture's RowNames, which goes through the window's
  // list.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int row = 0; row < model.rowCount(); ++row)
      names.push_back(model.index(row, colName).data().toString().toStdString());
    return names;
  }

  bool Tick(int row, Qt::CheckState state) {
    return model.setData(model.index(row, colCheck), state, Qt::CheckStateRole);
  }

  TDSPManager manager{"Chain"};
  TDSPChainModel model;
  // Fatal mode aborts on the first model inconsistency the tester finds while it checks every
  // signal the model sends.
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
  int changes = 0;
};

TEST_F(DSPChainModelTest, RowsShowEachItemsNameAndWhetherItIsSwitchedOn) {
  AddBuiltIn(dspGain, psActive);
  AddVst(env.VstFolder() + "voice.so", psOff);
  AddWinampDSP("dsp_echo.dll", psActive);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  // Setting a manager resets the model once; setting null resets it again, to zero rows.
  model.SetDSPManager(&manager);
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(model.DSPManager(), &manager);
  ASSERT_EQ(model.columnCount(), 2);
  // Built-in items show their plain kind name, while plug-ins carry a "(VST) " or "(DSP) " prefix.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Gain", "(VST) voice.so", "(DSP) dsp_echo.dll"}));
  const Qt::CheckState ticks[] = {Qt::Checked, Qt::Unchecked, Qt::Checked};
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(model.index(row, colCheck).data(Qt::CheckStateRole).toInt(), ticks[row]);
    // The check box column has no text, the name column no check box.
    EXPECT_FALSE(model.index(row, colCheck).data().isValid());
    EXPECT_FALSE(model.index(row, colName).data(Qt::CheckStateRole).isValid());
    EXPECT_TRUE(model.flags(model.index(row, colCheck)) & Qt::ItemIsUserCheckable);
  }
  EXPECT_EQ(model.headerData(colCheck, Qt::Horizontal, Qt::DisplayRole).toString(), "");
  EXPECT_EQ(model.headerData(colName, Qt::Horizontal, Qt::DisplayRole).toString(), "Name");

  model.SetDSPManager(nullptr);
  EXPECT_EQ(reset.count(), 2);
  EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(DSPChainModelTest, RowsOfASwitchedOffPluginKindAreGreyAsSoonAsTheSwitchChanges) {
  AddVst(env.VstFolder() + "voice.so", psOff);
  AddWinampDSP("dsp_echo.dll", psOff);
  AddBuiltIn(dspEqualizer, psOff);
  model.SetDSPManager(&manager);
  // Grey is the application palette's disabled text colour.
  const QColor grey = QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
  const struct {
    bool allowVst;
    bool allowWinamp;
    std::vector<bool> grey;  // VST, Winamp DSP, built-in
  } cases[] = {
      {true, true, {false, false, false}},
      {false, true, {true, false, false}},
      {true, false, {false, true, false}},
      {false, false, {true, true, false}},
  };
  // No refresh between the cases: the switches are read at every request.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.allowVst << c.allowWinamp);
    env.Ini().AllowVstPlugins = c.allowVst;
    env.Ini().AllowWinampPlugins = c.allowWinamp;
    for (int row = 0; row < 3; ++row) {
      for (int column : {colCheck, colName}) {
        const QVariant foreground = model.index(row, column).data(Qt::ForegroundRole);
        // Only plug-in rows of a switched-off kind carry a foreground, in both columns. Built-in
        // rows never do. Other rows return no value and keep the default colour.
        EXPECT_EQ(foreground.isValid(), c.grey[static_cast<size_t>(row)]) << row << column;
        if (foreground.isValid()) {
          EXPECT_EQ(foreground.value<QBrush>().color(), grey);
        }
      }
    }
  }
}

TEST_F(DSPChainModelTest, TickingSwitchesTheItemOnOrOffAndTheRowsFollowTheManagersReport) {
  AddBuiltIn(dspEqualizer, psOff);
  TDSPItemC& gain = AddBuiltIn(dspGain, psOff);
  model.SetDSPManager(&manager);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

  // Ticking row 1 starts Gain. OnChange runs once, and its Refresh reports rows 0 to 1 in both
  // columns as changed. setData then reports the ticked cell alone, with only the check role.
  EXPECT_TRUE(Tick(1, Qt::Checked));
  EXPECT_EQ(gain.State, psActive);
  EXPECT_TRUE(gain.IntDsp);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(model.index(1, colCheck).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  // The manager's report refreshed every row; then the ticked cell is reported on its own.
  ASSERT_EQ(changed.count(), 2);
  EXPECT_EQ(changed[0][0].toModelIndex(), model.index(0, colCheck));
  EXPECT_EQ(changed[0][1].toModelIndex(), model.index(1, colName));
  EXPECT_EQ(changed[1][0].toModelIndex(), model.index(1, colCheck));
  EXPECT_EQ(changed[1][1].toModelIndex(), model.index(1, colCheck));
  EXPECT_EQ(changed[1][2].value<QList<int>>(), QList<int>{Qt::CheckStateRole});

  // The state the row already has: nothing starts again.
  changed.clear();
  // Ticking to the state the row already has still returns true, but nothing starts and no signal
  // is sent.
  EXPECT_TRUE(Tick(1, Qt::Checked));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(changed.count(), 0);

  // Only the check box of column 0 is the user's to set.
  EXPECT_FALSE(model.setData(model.index(1, colName), Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_FALSE(model.setData(model.index(1, colCheck), Qt::Unchecked, Qt::DisplayRole));
  EXPECT_EQ(gain.State, psActive);

  EXPECT_TRUE(Tick(1, Qt::Unchecked));
  EXPECT_EQ(gain.State, psOff);
  // Unticking stops the item and clears its running effect.
  EXPECT_FALSE(gain.IntDsp);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(model.index(1, colCheck).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(DSPChainModelTest, APluginOfASwitchedOffKindIsNotSwitchedOnAndTheUserIsToldWhy) {
  AddVst(env.VstFolder() + "voice.so", psOff);
  AddWinampDSP("dsp_echo.dll", psOff);
  env.Ini().AllowVstPlugins = false;
  env.Ini().AllowWinampPlugins = false;
  model.SetDSPManager(&manager);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  for (int row : {0, 1}) {
    SCOPED_TRACE(row);
    // setData returns false, the state stays off, and OnChange never runs. One warning box is
    // recorded per attempt, each with the caption "Plugins".
    EXPECT_FALSE(Tick(row, Qt::Checked));
    EXPECT_EQ(Item(static_cast<size_t>(row)).State, psOff);
    EXPECT_EQ(model.index(row, colCheck).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  }
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(changed.count(), 0);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "Plugins");
  EXPECT_EQ(boxes.Boxes()[0].flags, MB_ICONWARNING);
}

TEST_F(DSPChainModelTest, RefreshAddsOrRemovesRowsAtTheEndAndReportsTheOthersChanged) {
  for (TIntDSPKind kind : {dspEqualizer, dspCompressor, dspGain}) AddBuiltIn(kind, psOff);
  model.SetDSPManager(&manager);
  // A persistent index on row 0 shows whether that row is kept or rebuilt.
  QPersistentModelIndex first(model.index(0, colName));
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  struct Step {
    const char* what;
    std::function<void(TDSPItemsC&)> change;
    std::vector<std::string> names;
    std::vector<int> insertedRows;  // first and last, or none
    std::vector<int> removedRows;
    int lastChangedRow;  // -1: none reported changed
  };
  // In "two added", 3 rows become 5: rows 3 to 4 are inserted and rows 0 to 2 are reported
  // changed. In "two deleted inside", 5 rows become 3: rows 3 to 4 are removed from the end,
  // although items 1 and 2 were deleted, and rows 0 to 2 are reported changed.
  const Step steps[] = {
      {"unchanged", [](TDSPItemsC&) {}, {"Equalizer", "Compressor", "Gain"}, {}, {}, 2},
      {"two added",
       [](TDSPItemsC& list) {
         list.Add().DispName = "A";
         list.Add().DispName = "B";
       },
       {"Equalizer", "Compressor", "Gain", "A", "B"},
       {3, 4},
       {},
       2},
      {"moved",
       [](TDSPItemsC& list) { list.Move(4, 0); },
       {"B", "Equalizer", "Compressor", "Gain", "A"},
       {},
       {},
       4},
      {"two deleted inside",
       [](TDSPItemsC& list) {
         list.Delete(1);
         list.Delete(1);
       },
       {"B", "Gain", "A"},
       {},
       {3, 4},
       2},
      {"all deleted", [](TDSPItemsC& list) { list.Clear(); }, {}, {}, {0, 2}, -1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    inserted.clear();
    removed.clear();
    changed.clear();
    const int before = model.rowCount();
    step.change(playerIni.MicDSPList);
    // Until the refresh, a row the list has lost reads empty.
    if (before > 0 && playerIni.MicDSPList.Count() < static_cast<size_t>(before)) {
      EXPECT_FALSE(model.index(before - 1, colName).data().isValid());
    }
    model.Refresh();
    EXPECT_EQ(Names(), step.names);
    const auto range = [](const QSignalSpy& spy) {
      // rowsInserted and rowsRemoved pass the parent, then the first and last rows, at positions
      // 0, 1 and 2.
      return spy.isEmpty() ? std::vector<int>{}
                           : std::vector<int>{spy[0][1].toInt(), spy[0][2].toInt()};
    };
    EXPECT_LE(inserted.count(), 1);
    EXPECT_LE(removed.count(), 1);
    EXPECT_EQ(range(inserted), step.insertedRows);
    EXPECT_EQ(range(removed), step.removedRows);
    if (step.lastChangedRow < 0) {
      EXPECT_EQ(changed.count(), 0);
    } else {
      ASSERT_EQ(changed.count(), 1);
      EXPECT_EQ(changed[0][0].toModelIndex(), model.index(0, colCheck));
      EXPECT_EQ(changed[0][1].toModelIndex(), model.index(step.lastChangedRow, colName));
    }
    // The first row is kept, not rebuilt, while there is one.
    EXPECT_EQ(first.isValid(), !step.names.empty());
  }
}

}  // namespace
}  // namespace linkdesk::test
