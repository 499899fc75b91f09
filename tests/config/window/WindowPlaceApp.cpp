// A window whose place windowpos.ini keeps, for the window-manager test: takebooth's own window
// ("takebooth") or a plain one created before it is shown, as the main window is ("created").
// Once the window manager has framed the window and its frame holds still, prints the frame as
// "x y width height" and closes the window as a user does, which saves its place. Prints
// "unframed" when no manager framed it within the bound.
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <string>

#include "config/window/DKPosSave.h"
#include "recorder/ui/TakeBoothFrm.h"
#include "support/TempDir.h"
#include "util/ui/QtUiDispatcher.h"

namespace {

constexpr int kPollMs = 20;
constexpr int kMaxPolls = 500;

class CreatedForm : public QWidget {
 public:
  explicit CreatedForm(const std::string& iniFile) : saver_(this) {
    resize(624, 435);
    winId();  // created at once, as the main window is for its plug-ins
    saver_.IniFileName = iniFile;
  }

 protected:
  void showEvent(QShowEvent* event) override {
    if (!saver_.CanWrite) saver_.RestorePos();
    QWidget::showEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    saver_.SavePos();
    event->accept();
  }

 private:
  linkdesk::TDKPosSave saver_;
};

int ShowAndReport(QApplication& app, QWidget& window) {
  window.show();
  int polls = 0;
  QRect last;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const QRect frame = window.frameGeometry();
    const bool framed = frame != window.geometry();
    if (framed && frame == last) {
      std::printf("%d %d %d %d\n", frame.x(), frame.y(), frame.width(), frame.height());
      window.close();
      app.quit();
    } else if (++polls > kMaxPolls) {
      std::puts("unframed");
      app.exit(1);
    }
    last = framed ? frame : QRect();
  });
  poll.start(kPollMs);
  const int result = app.exec();
  std::fflush(stdout);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) return 2;
  const std::string kind = argv[1];
  const std::string iniFile = argv[2];
  if (kind == "takebooth") {
    linkdesk::test::TempDir folder;
    linkdesk::TTakeBoothEnvironment environment;
    environment.VoiceTracksFolder = folder.File("vt");
    environment.WindowPosFile = iniFile;
    environment.Dispatcher = std::make_shared<linkdesk::QtUiDispatcher>();
    linkdesk::TTakeBoothFrm window(environment);
    return ShowAndReport(app, window);
  }
  CreatedForm window(iniFile);
  return ShowAndReport(app, window);
}
