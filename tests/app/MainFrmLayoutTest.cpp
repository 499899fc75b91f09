// The main window's shape: the smallest size it can be given, the title column taking the room
// of a maximised window, and a status bar whose upload progress, Cancel button and connection
// indicator stay readable at the window's design width.
#include <QAbstractButton>
#include <QHeaderView>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "MainFrmFixture.h"
#include "app/TConnectionIndicator.h"
#include "app/TElidedLabel.h"
#include "app/TPlaylistModel.h"
#include "app/TVirtualTreePlaylist.h"
#include "app/UploadStatus.h"
#include "support/NoiseFlac.h"

namespace linkdesk::test {
namespace {

class MainFrmLayoutTest : public MainFrmFixture {
 protected:
  // Whether widget lies wholly inside the window and has at least the width it asks for.
  testing::AssertionResult Whole(const QWidget& widget, int wanted) const {
    const QRect inWindow(widget.mapTo(frm.get(), QPoint(0, 0)), widget.size());
    if (!frm->rect().contains(inWindow))
      return testing::AssertionFailure()
             << widget.objectName().toStdString() << " is cut off: " << inWindow.x() << ","
             << inWindow.y() << " " << inWindow.width() << "x" << inWindow.height() << " in "
             << frm->width() << "x" << frm->height();
    if (widget.width() < wanted)
      return testing::AssertionFailure()
             << widget.objectName().toStdString() << " has " << widget.width() << " of " << wanted;
    return testing::AssertionSuccess();
  }

  TConnectionIndicator& Indicator() const {
    return *frm->findChild<TConnectionIndicator*>(QStringLiteral("ConnectionIndicator"));
  }

  int ColumnWidth(int column) const { return View().header()->sectionSize(column); }
};

TEST_F(MainFrmLayoutTest, TheSmallestWindowKeepsTheToolBarAndTheStatusBarWhole) {
  OpenWithTracks(20);
  ASSERT_TRUE(WaitUntil([&] { return Indicator().Status().State == csConnected; }));
  frm->resize(150, 120);
  QTest::qWait(0);
  EXPECT_GT(frm->width(), 150);
  EXPECT_GT(frm->height(), 120);
  const QList<QToolButton*> buttons =
      frm->findChild<QWidget*>(QStringLiteral("FlowPanel1"))->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 5);
  for (const QToolButton* button : buttons) EXPECT_TRUE(Whole(*button, button->width()));
  EXPECT_TRUE(Whole(Indicator(), Indicator().sizeHint().width()));
  EXPECT_TRUE(Whole(*frm->findChild<QStatusBar*>(), 0));
  EXPECT_GT(View().viewport()->height(), 0);  // some of the list still shows
}

TEST_F(MainFrmLayoutTest, MaximisedTheTitleTakesTheWidthTheOtherColumnsLeave) {
  OpenWithTracks(5);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
  // The presenter's own layout: a wider start time, the title moved to the front.
  View().header()->resizeSection(TPlaylistModel::colStartTime, 130);
  View().header()->moveSection(View().header()->visualIndex(TPlaylistModel::colTitle), 0);
  const int ownTitle = TPlaylistModel::DesignWidth(TPlaylistModel::colTitle);
  EXPECT_EQ(ColumnWidth(TPlaylistModel::colTitle), ownTitle);

  frm->showMaximized();
  ASSERT_TRUE(WaitUntil([&] { return frm->width() > 624; }));
  QTest::qWait(0);
  const int viewport = View().viewport()->width();
  EXPECT_EQ(ColumnWidth(TPlaylistModel::colPosition), 60);
  EXPECT_EQ(ColumnWidth(TPlaylistModel::colStartTime), 130);
  EXPECT_EQ(ColumnWidth(TPlaylistModel::colDuration), 60);
  EXPECT_EQ(ColumnWidth(TPlaylistModel::colTitle), viewport - 60 - 130 - 60);
  EXPECT_EQ(View().header()->length(), viewport);  // nothing empty at the right

  frm->showNormal();
  ASSERT_TRUE(WaitUntil([&] { return frm->width() == 624; }));
  QTest::qWait(0);
  EXPECT_EQ(ColumnWidth(TPlaylistModel::colTitle), ownTitle);

  // Closed maximised, the title's own width is what is stored.
  frm->showMaximized();
  ASSERT_TRUE(WaitUntil([&] { return frm->width() > 624; }));
  CloseWindow();
  ASSERT_EQ(settings->PlaylistCols.Count(), size_t{TPlaylistModel::colCount});
  EXPECT_EQ(settings->PlaylistCols.Items(TPlaylistModel::colTitle).Width, ownTitle);
  EXPECT_EQ(settings->PlaylistCols.Items(TPlaylistModel::colStartTime).Width, 130);
}

TEST_F(MainFrmLayoutTest, AtTheDesignWidthTheUploadProgressCancelAndIndicatorAreReadable) {
  const std::string take = folder.File("VT 14-03.flac");
  WriteNoiseFlac(take, uint64_t{4} << 20);
  ScriptedStation station;  // its answer trickles until released, so the upload stays on show
  station.SetTracks({"A", "B"});
  station.HoldUploads();
  WriteSettings(station.Port());
  Open(50);
  ASSERT_TRUE(WaitUntil([&] { return Indicator().Status().State == csConnected; }));
  ASSERT_EQ(frm->width(), 624);
  chosenFile = take;
  SelectRows({0});
  Click("btInsert");
  ASSERT_NE(UploadStatus(), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return UploadStatus()->Text().startsWith("Uploading "); }));
  QTest::qWait(0);

  const auto* progress = UploadStatus()->findChild<TElidedLabel*>();
  EXPECT_EQ(progress->text(), progress->FullText());  // shown whole, not elided
  const auto* cancel =
      UploadStatus()->findChild<QAbstractButton*>(QStringLiteral("btCancelUpload"));
  EXPECT_TRUE(Whole(*cancel, cancel->sizeHint().width()));
  EXPECT_TRUE(Whole(Indicator(), Indicator().sizeHint().width()));
  station.ReleaseUploads();
  ASSERT_TRUE(WaitUntil([&] { return UploadStatus() == nullptr; }));
}

}  // namespace
}  // namespace linkdesk::test
