// The program's pictures (the tool bar's, the connection indicator's and the effects windows'
// buttons) draw: from the SVG files on Linux, from their PNG renderings on Windows.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "app/TImageCollection.h"
#include "effects/ui/TdmCommon.h"

namespace linkdesk::test {
namespace {

bool HasVisiblePixel(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 0) return true;
    }
  }
  return false;
}

TEST(PicturesTest, EveryPictureOfTheProgramDrawsAtToolBarSize) {
  RegisterAppResources();
  const TdmCommon effectsPictures;
  int pictures = 0;
  for (QDirIterator it(QStringLiteral(":/linkdesk"), QDirIterator::Subdirectories); it.hasNext();) {
    const QString path = it.next();
    if (QFileInfo(path).isDir()) continue;
    SCOPED_TRACE(path.toStdString());
    const QPixmap pixmap = QIcon(path).pixmap(QSize(24, 24));
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.size(), QSize(24, 24));
    EXPECT_TRUE(HasVisiblePixel(pixmap.toImage()));
    ++pictures;
  }
  EXPECT_GT(pictures, 0);
}

}  // namespace
}  // namespace linkdesk::test
