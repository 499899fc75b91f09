// The VST parameter window of a chain item: the editor's window and the text view, on the
// scripted VST library.

#include "effects/ui/FrmVSTParam.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "ChainWindowFixture.h"
#include "effects/plugins/BassVstBinding.h"
#include "effects/ui/DKTrackBar.h"

namespace linkdesk::test {
namespace {

class FrmVSTParamTest : public ChainWindowFixture {
 protected:
  // Starts the chain's only item and configures it; its window, if it got one.
  TFrmVSTParam* Configure() {
    Open();
    LoadBassVST();
    Tick(0, true);
    Select(0);
    Click("btDSPConfig");
    return dynamic_cast<TFrmVSTParam*>(Item(0).Frm.get());
  }
};

TEST_F(FrmVSTParamTest, TheEditorWindowTakesTheEditorsSizeOr600) {
  const struct {
    const char* editor;
    QSize size;
  } cases[] = {{"320x200", {320, 200}}, {"0x240", {600, 240}}, {"0x0", {600, 600}}};
  for (const auto& c : cases) {
    playerIni.MicDSPList.Clear();
    AddVst(WriteVst("voice.so", 2, c.editor), psOff);
    TFrmVSTParam* window = Configure();
    ASSERT_NE(window, nullptr) << c.editor;
    EXPECT_EQ(window->size(), c.size) << c.editor;
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "VST");
    EXPECT_TRUE(window->UI.empty());
    Tick(0, false);
    EXPECT_FALSE(Item(0).Frm) << "released when the instance stops";
  }
}

TEST_F(FrmVSTParamTest, TheTextViewShowsAtMost100RowsAndEachSliderSetsItsParameter) {
  env.Ini().ScreenReaderMode = true;
  env.Ini().ScreenReaderVSTTextUI = true;
  AddVst(WriteVst("big.so", 150, "320x200"), psOff);
  TFrmVSTParam* window = Configure();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->size(), QSize(500, 400));
  EXPECT_EQ(window->H, Item(0).H);
  ASSERT_EQ(window->UI.size(), 100u);
  EXPECT_EQ(window->findChildren<TDKTrackBar*>().size(), 100);

  const TVSTUI& row = window->UI[42];
  EXPECT_EQ(row.Track->GetAccessibleName(), "P42");
  // A parameter runs from 0 to 1: the slider covers that range and starts at its value.
  EXPECT_EQ(row.Track->minimum(), 0);
  EXPECT_EQ(row.Track->maximum(), 1000);
  EXPECT_EQ(row.Track->value(), 500);
  EXPECT_EQ(row.Val->text(), "0.500");
  EXPECT_EQ(row.Val->y(), row.Track->y());
  EXPECT_EQ(row.Track->y(), 42 * 28 + 10);
  env.Vst().TakeLog();
  row.Track->setValue(250);
  EXPECT_EQ(env.Vst().TakeLog(), "setparam 1 42 0.25\n");
  EXPECT_EQ(row.Val->text(), "0.250");

  // Closing hides the window; Configure shows the same one again.
  window->close();
  EXPECT_FALSE(window->isVisible());
  Click("btDSPConfig");
  EXPECT_EQ(Item(0).Frm.get(), static_cast<TItemWindow*>(window));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->UI[42].Val->text(), "0.250");
}

}  // namespace
}  // namespace linkdesk::test
