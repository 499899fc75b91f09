/*
 * Checks CenterFormIfOffscreen. A widget that no screen shows is moved to the centre of the
 * primary screen with its size kept, while a widget overlapping a screen by even one pixel stays
 * where it is.
 */
#include "util/ui/FormPlacement.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <vector>

namespace linkdesk {
namespace {

TEST(CenterFormIfOffscreenTest, WindowThatNoScreenShowsIsCentredOnThePrimaryScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  struct Case {
    QPoint place;
    QSize size;
  };
  const std::vector<Case> cases = {
      {screen.bottomRight() + QPoint(100, 100), QSize(301, 201)},
      {screen.topLeft() - QPoint(2000, 0), QSize(300, 200)},
      // Larger than the screen: the division truncates toward zero, as the rule says.
      {screen.bottomRight() + QPoint(1, 1), screen.size() + QSize(101, 51)},
  };
  for (const Case& c : cases) {
    QWidget form;
    form.setGeometry(QRect(c.place, c.size));
    CenterFormIfOffscreen(&form);
    EXPECT_EQ(form.pos(), screen.topLeft() + QPoint((screen.width() - c.size.width()) / 2,
                                                    (screen.height() - c.size.height()) / 2));
    EXPECT_EQ(form.size(), c.size);
  }
}

TEST(CenterFormIfOffscreenTest, WindowPartlyOnAScreenStays) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Each place leaves exactly one pixel of the 300 × 200 window on the screen: its bottom-right
  // pixel at the screen's top-left corner, or its top-left pixel at the screen's bottom-right
  // corner.
  for (const QPoint& place : {screen.topLeft() - QPoint(299, 199), screen.bottomRight()}) {
    QWidget form;
    form.setGeometry(QRect(place, QSize(300, 200)));
    CenterFormIfOffscreen(&form);
    EXPECT_EQ(form.pos(), place);
  }
}

}  // namespace
}  // namespace linkdesk
