// The program's answer to SIGTERM (log-out): every window closes, a modal one included, whose
// own event loop would otherwise keep the program running without its main window.

#include "app/QuitOnSignal.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <csignal>

namespace linkdesk {
namespace {

TEST(QuitOnSignalTest, ASignalClosesEveryWindowAModalOneIncluded) {
  const TQuitOnSignal quitOnSignal;
  QWidget mainWindow;
  mainWindow.show();
  QDialog effects(&mainWindow);
  constexpr int kNotClosedBySignal = 42;
  QTimer::singleShot(0, [] { std::raise(SIGTERM); });
  // A hang guard, not a timer the test relies on: it ends the dialog with its own result.
  QTimer::singleShot(20000, &effects, [&effects] { effects.done(kNotClosedBySignal); });
  EXPECT_EQ(effects.exec(), QDialog::Rejected);
  EXPECT_FALSE(effects.isVisible());
  EXPECT_FALSE(mainWindow.isVisible());
}

}  // namespace
}  // namespace linkdesk
